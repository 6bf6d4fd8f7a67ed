#pragma once
// The sound: Web Audio fed by the engine's software mixer. The browser asks for samples on the
// main thread (a script processor node), so the mixer needs no lock. Browsers start audio only
// after a touch or a click: Resume() is called from those events.
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace engine {
class World;
}

namespace app::web {

class WebAudio {
 public:
  WebAudio();
  ~WebAudio();
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  bool isOpen() const { return sampleRate_ > 0; }
  /// Hands the frame's play and stop requests to the mixer (once a frame).
  void Pump(engine::World& world);
  /// From a user gesture: lets a suspended audio context play.
  void Resume();
  /// Suspends or resumes the output while the tab is hidden.
  void SetSuspended(bool suspended);

  /// Called by the browser's audio callback: `frames` interleaved stereo frames.
  float* Fill(int frames);

 private:
  static constexpr int kChannels = 2;
  int sampleRate_ = 0;
  engine::AudioMixer mixer_;
  std::vector<float> buffer_;
};

}  // namespace app::web
