#pragma once
// Builds the game's sounds in code, so the repository carries no audio files. Every clip is
// mono at the synth's sample rate, peak-normalised to `volume` (at most 1), and the same
// arguments always give the same samples (noise comes from a generator seeded by the synth's
// seed and the clip's name). Bad arguments (a duration of zero or below or over a minute, a
// frequency outside (0, Nyquist)) log an error and give null.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

/// Attack, decay and release in seconds, sustain as a level 0..1. When the three phases are
/// longer than the note they are shortened in proportion.
struct Envelope {
  float attack = 0.01f;
  float decay = 0.08f;
  float sustain = 0.6f;
  float release = 0.1f;
  float GainAt(float time, float duration) const;
};

/// One note of a sequence; a frequency of 0 is a rest.
struct SynthNote {
  float frequency = 440.0f;
  float duration = 0.2f;
  float volume = 1.0f;
};

/// One sine of a chime: a multiple of the fundamental, its loudness and its decay time (the
/// seconds it takes to fall to about a third).
struct ChimePartial {
  float ratio = 1.0f;
  float amplitude = 1.0f;
  float decay = 0.5f;
};

class AudioSynth {
 public:
  explicit AudioSynth(int sampleRate = AudioClip::kDefaultSampleRate, std::uint64_t seed = 1);

  int sampleRate() const { return sampleRate_; }

  AudioClipPtr Tone(std::string name, Waveform wave, float frequency, float duration, Envelope envelope = {},
                    float volume = 0.8f) const;
  /// A bell-like sum of decaying partials (a default bell set when `partials` is empty).
  AudioClipPtr Chime(std::string name, float fundamental, float duration, std::vector<ChimePartial> partials = {},
                     float volume = 0.8f) const;
  /// A short square-wave blip that jumps from `from` up to `to` Hz a quarter of the way in.
  AudioClipPtr CoinBlip(std::string name, float from = 987.77f, float to = 1318.51f, float duration = 0.3f,
                        float volume = 0.7f) const;
  /// A low knock: a sine that falls to `frequency` as it dies away, with a soft click on top.
  AudioClipPtr Thud(std::string name, float frequency = 70.0f, float duration = 0.3f, float volume = 0.9f) const;
  /// Filtered white noise; `brightness` 0..1 from dull to hissy.
  AudioClipPtr NoiseBurst(std::string name, float duration, Envelope envelope = {0.005f, 0.05f, 0.3f, 0.1f},
                          float brightness = 0.7f, float volume = 0.6f) const;
  /// Many short noise claps at random moments, swelling in and dying out like a crowd.
  AudioClipPtr Applause(std::string name, float duration, float clapsPerSecond = 40.0f, float volume = 0.6f) const;
  /// Notes one after another, each shaped by `envelope`.
  AudioClipPtr Sequence(std::string name, const std::vector<SynthNote>& notes, Waveform wave = Waveform::Square,
                        Envelope envelope = {}, float volume = 0.8f) const;

  /// Equal temperament: note 69 is A4 at 440 Hz, 60 is middle C.
  static float NoteFrequency(int midiNote);

 private:
  bool CheckDuration(const std::string& name, float duration) const;
  bool CheckFrequency(const std::string& name, float frequency) const;
  std::size_t FramesFor(float seconds) const;
  AudioClipPtr Finish(std::string name, std::vector<float> samples, float volume) const;
  std::uint64_t NoiseSeed(const std::string& name) const;

  int sampleRate_;
  std::uint64_t seed_;
};

}  // namespace engine
