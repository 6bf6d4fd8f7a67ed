#pragma once
// A software mixer for the requests an AudioOutput collects: keeps the voices they start and
// mixes them into an interleaved float buffer at any sample rate and channel count (linear
// resampling, pitch as playback speed, mono clips spread to every channel). The app feeds its
// audio device from it. Not thread-safe itself: use it from one thread (the audio callback),
// draining the AudioOutput there.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine {

class AudioMixer {
 public:
  /// Applies requests in order.
  void Apply(const std::vector<AudioRequest>& requests);
  /// Writes `frames` frames of `channels` interleaved samples (overwriting `out`), clamped to
  /// [-1, 1]. Voices that run out of samples end; paused ones hold their place.
  void Mix(float* out, int frames, int channels, int sampleRate, float masterVolume = 1.0f);

  int voiceCount() const { return static_cast<int>(voices_.size()); }
  /// Some voice of this source is still going (paused ones included).
  bool HasVoices(std::uint64_t source) const;

 private:
  struct Voice {
    std::uint64_t id;
    std::uint64_t source;
    AudioClipPtr clip;
    double position;  // in clip frames
    float volume;
    float volumeScale;
    float pitch;
    bool loop;
    bool oneShot;
    bool paused;
  };
  std::vector<Voice> voices_;
};

}  // namespace engine
