#pragma once
// The sound card: an SDL audio device (48 kHz, stereo, float) fed by the engine's software mixer.
// Each frame the main thread hands the sources' play and stop requests over; the device's own
// thread applies them and mixes. When no device opens (no sound card, a headless machine) the
// game runs on silently and the requests are simply dropped.
#include <SDL.h>

#include <mutex>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace engine {
class World;
}

namespace app::desktop {

class AudioDevice {
 public:
  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool isOpen() const { return device_ != 0; }
  /// Moves the frame's requests from the world to the device thread (main thread, once a frame).
  void Pump(engine::World& world);

 private:
  static void Fill(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  int channels_ = 2;
  int sampleRate_ = 48000;
  std::mutex mutex_;
  std::vector<engine::AudioRequest> pending_;  // guarded by mutex_
  engine::AudioMixer mixer_;                   // the device thread's only
};

}  // namespace app::desktop
