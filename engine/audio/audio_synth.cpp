/*
 * Each sound maker checks its arguments, fills a buffer of float samples by formula and hands it
 * to Finish, which scales it to the requested peak and wraps it in a mono clip. FadeTail runs just
 * before Finish, except in Applause, which shapes its own ending. Makers that need randomness seed
 * a local generator from the clip's name, so no call changes the synth and the order of calls does
 * not affect a clip.
 */
#include "engine/audio/audio_synth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/random.h"

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Phase counts cycles, not radians, and only its fraction matters; floor makes negative phases
// wrap too. Results lie in -1..1. Noise ignores the phase and draws one value per call, or gives 0
// without a generator. Triangle starts at its peak: p = 0 gives 1 and p = 0.5 gives -1.
float Wave(Waveform wave, double phase, Random* noise) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return static_cast<float>(4.0 * std::fabs(p - 0.5) - 1.0);
    case Waveform::Sawtooth: return static_cast<float>(2.0 * p - 1.0);
    case Waveform::Noise: return noise ? noise->Range(-1.0f, 1.0f) : 0.0f;
  }
  return 0;
}

// A short fade over the last few milliseconds, so no clip ends on a click.
void FadeTail(std::vector<float>& s, int sampleRate, float seconds = 0.005f) {
  // At 44100 Hz the default 5 ms covers 220 samples; the min keeps a shorter clip from being
  // indexed before its start.
  const std::size_t n = std::min(s.size(), static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)));
  // Walks backwards from the last sample, which is multiplied by 0, so the clip ends exactly at
  // zero.
  for (std::size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

}  // namespace

float Envelope::GainAt(float t, float duration) const {
  float a = std::max(attack, 0.0f), d = std::max(decay, 0.0f), r = std::max(release, 0.0f);
  const float total = a + d + r;
  // With the default envelope (0.19 s in total) on a 0.095 s note, k is 0.5 and the phases become
  // 0.005, 0.04 and 0.05 s. They then fill the note exactly and leave no sustain.
  if (total > duration && total > 0) {
    const float k = duration / total;
    a *= k, d *= k, r *= k;
  }
  const float s = std::clamp(sustain, 0.0f, 1.0f);
  if (t < 0 || t > duration) return 0;
  // A zero-length attack or decay never reaches its division, because its range of t is empty.
  if (t < a) return t / a;
  if (t < a + d) return 1.0f - (1.0f - s) * (t - a) / d;
  if (t < duration - r) return s;
  // Release falls in a straight line from the sustain level to 0 at the note's end. With sustain
  // 0.6 and release 0.1, the gain 0.05 s before the end is 0.3.
  return r > 0 ? s * std::max(0.0f, (duration - t) / r) : s;
}

AudioSynth::AudioSynth(int sampleRate, std::uint64_t seed) : sampleRate_(sampleRate), seed_(seed) {
  // Also catches zero and negative rates, which would break the divisions by sampleRate_ in the
  // makers.
  if (sampleRate_ < 8000) {
    Debug::LogError(fmt::format("AudioSynth: sample rate {} is too low; using {}", sampleRate_, AudioClip::kDefaultSampleRate));
    sampleRate_ = AudioClip::kDefaultSampleRate;
  }
}

bool AudioSynth::CheckDuration(const std::string& name, float duration) const {
  // NaN fails both comparisons, so it is refused as well.
  if (duration > 0 && duration <= 60) return true;
  Debug::LogError(fmt::format("AudioSynth: clip '{}' cannot last {} s; nothing made", name, duration));
  return false;
}

bool AudioSynth::CheckFrequency(const std::string& name, float frequency) const {
  // The limit itself is excluded: at 44100 Hz sampling, 22050 Hz is refused.
  if (frequency > 0 && frequency < static_cast<float>(sampleRate_) * 0.5f) return true;
  Debug::LogError(fmt::format("AudioSynth: clip '{}' cannot play {} Hz at {} Hz sampling; nothing made", name, frequency,
                              sampleRate_));
  return false;
}

std::size_t AudioSynth::FramesFor(float seconds) const {
  // Rounds to the nearest frame and gives at least one, so a tiny positive duration still makes a
  // buffer. 0.3 s at 44100 Hz is 13230 frames.
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * static_cast<float>(sampleRate_))));
}

std::uint64_t AudioSynth::NoiseSeed(const std::string& name) const {
  // FNV-1a over the name's bytes, with the seed mixed into the starting value. Renaming a clip
  // therefore changes its noise. The unsigned char keeps bytes above 0x7F from being
  // sign-extended.
  std::uint64_t h = 0xCBF29CE484222325ull ^ seed_;
  for (unsigned char c : name) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

// Makers may sum past 1 or stay quiet, since only relative levels survive this step. With a peak
// of 1.5 and volume 0.8, a sample of 0.75 becomes 0.4.
AudioClipPtr AudioSynth::Finish(std::string name, std::vector<float> samples, float volume) const {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  const float target = std::clamp(volume, 0.0f, 1.0f);
  // A silent buffer, such as a sequence of rests, stays at zero instead of becoming 0 / 0.
  if (peak > 0)
    for (float& s : samples) s = s / peak * target;
  return AudioClip::Create(std::move(name), std::move(samples), 1, sampleRate_);
}

AudioClipPtr AudioSynth::Tone(std::string name, Waveform wave, float frequency, float duration, Envelope envelope,
                              float volume) const {
  // Noise has no pitch, so its frequency is not checked.
  if (!CheckDuration(name, duration) || (wave != Waveform::Noise && !CheckFrequency(name, frequency))) return nullptr;
  Random noise(NoiseSeed(name));
  std::vector<float> s(FramesFor(duration));
  // Cycles per sample: 441 Hz at 44100 Hz gives 0.01. Multiplying by i, rather than adding step
  // each time, keeps rounding errors from building up.
  const double step = static_cast<double>(frequency) / sampleRate_;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate_);
    s[i] = Wave(wave, step * static_cast<double>(i), &noise) * envelope.GainAt(t, duration);
  }
  FadeTail(s, sampleRate_);
  return Finish(std::move(name), std::move(s), volume);
}

AudioClipPtr AudioSynth::Chime(std::string name, float fundamental, float duration, std::vector<ChimePartial> partials,
                               float volume) const {
  if (!CheckDuration(name, duration) || !CheckFrequency(name, fundamental)) return nullptr;
  if (partials.empty()) {
    // Slightly inharmonic upper partials are what make it ring like metal rather than an organ.
    partials = {{1.0f, 1.0f, 0.6f}, {2.0f, 0.6f, 0.4f}, {3.0f, 0.4f, 0.25f}, {4.16f, 0.25f, 0.15f}, {5.43f, 0.15f, 0.1f}};
  }
  std::vector<float> s(FramesFor(duration));
  const float attack = 0.003f;
  for (const ChimePartial& p : partials) {
    const double f = static_cast<double>(fundamental) * p.ratio;
    // A ratio of zero, below zero or NaN is skipped too. The other partials still sound.
    if (!(f > 0) || f >= sampleRate_ * 0.5) continue;  // partials above Nyquist would alias
    // The floor of 1 ms keeps a zero decay from dividing by zero.
    const double decay = std::max(p.decay, 1e-3f);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = static_cast<double>(i) / sampleRate_;
      const double rise = std::min(1.0, t / attack);
      // Partials add up in one buffer and may pass 1: the default amplitudes total 2.4. Finish
      // brings the sum back to the requested peak.
      s[i] += static_cast<float>(p.amplitude * rise * std::exp(-t / decay) * std::sin(kTwoPi * f * t));
    }
  }
  // A longer fade than the default, because slow partials can still be ringing when the clip ends.
  FadeTail(s, sampleRate_, 0.02f);
  return Finish(std::move(name), std::move(s), volume);
}

AudioClipPtr AudioSynth::CoinBlip(std::string name, float from, float to, float duration, float volume) const {
  if (!CheckDuration(name, duration) || !CheckFrequency(name, from) || !CheckFrequency(name, to)) return nullptr;
  std::vector<float> s(FramesFor(duration));
  const double jump = duration * 0.25;
  double phase = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate_;
    // Adding up the phase keeps the wave continuous at the jump; computing frequency * t would
    // make it skip to another point of its cycle.
    phase += (t < jump ? from : to) / static_cast<double>(sampleRate_);
    const double rise = std::min(1.0, t / 0.002);
    // Full level until the jump, then exponential decay. A 0.3 s blip jumps at 0.075 s and has
    // fallen to about 0.08 at its end.
    const double fall = t < jump ? 1.0 : std::exp(-(t - jump) / (duration * 0.3));
    s[i] = static_cast<float>(Wave(Waveform::Square, phase, nullptr) * rise * fall);
  }
  FadeTail(s, sampleRate_);
  return Finish(std::move(name), std::move(s), volume);
}

AudioClipPtr AudioSynth::Thud(std::string name, float frequency, float duration, float volume) const {
  // The sweep begins at 2.5 times `frequency` (70 Hz starts at 175), so that highest pitch is the
  // one tested.
  if (!CheckDuration(name, duration) || !CheckFrequency(name, frequency * 2.5f)) return nullptr;
  Random noise(NoiseSeed(name));
  std::vector<float> s(FramesFor(duration));
  double phase = 0;
  float click = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / sampleRate_;
    // The pitch starts higher and drops quickly, which reads as an impact.
    phase += frequency * (1.0 + 1.5 * std::exp(-t / 0.03)) / sampleRate_;
    const double body = std::sin(kTwoPi * phase) * std::exp(-t / (duration * 0.3));
    click += 0.2f * (noise.Range(-1.0f, 1.0f) - click);  // low-passed noise
    // The click fades linearly and is gone after 12 ms; at 6 ms it has half its strength.
    const double knock = t < 0.012 ? click * (1.0 - t / 0.012) : 0.0;
    s[i] = static_cast<float>(body + 0.6 * knock);
  }
  FadeTail(s, sampleRate_);
  return Finish(std::move(name), std::move(s), volume);
}

AudioClipPtr AudioSynth::NoiseBurst(std::string name, float duration, Envelope envelope, float brightness,
                                    float volume) const {
  if (!CheckDuration(name, duration)) return nullptr;
  Random noise(NoiseSeed(name));
  // k is the filter's step towards each new noise value: 1 passes the noise unchanged, smaller
  // values dull it. At 0 the output would never leave zero, hence the lower bound.
  const float k = std::clamp(brightness, 0.02f, 1.0f);
  std::vector<float> s(FramesFor(duration));
  float y = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    y += k * (noise.Range(-1.0f, 1.0f) - y);
    s[i] = y * envelope.GainAt(static_cast<float>(i) / static_cast<float>(sampleRate_), duration);
  }
  FadeTail(s, sampleRate_);
  return Finish(std::move(name), std::move(s), volume);
}

AudioClipPtr AudioSynth::Applause(std::string name, float duration, float clapsPerSecond, float volume) const {
  if (!CheckDuration(name, duration)) return nullptr;
  Random random(NoiseSeed(name));
  std::vector<float> s(FramesFor(duration));
  // 40 claps a second over 2 s makes 80. A zero or negative rate still gives one clap.
  const int claps = std::max(1, static_cast<int>(std::lround(std::max(clapsPerSecond, 0.0f) * duration)));
  const float clapLength = 0.025f;
  for (int c = 0; c < claps; ++c) {
    // The draws share one generator with the clap noise below, so adding, removing or reordering
    // any of them changes the applause that follows.
    const float start = random.Range(0.0f, std::max(0.0f, duration - clapLength));
    const float loud = random.Range(0.3f, 1.0f);
    const float bright = random.Range(0.3f, 0.9f);
    const float tau = random.Range(0.003f, 0.006f);
    const std::size_t first = static_cast<std::size_t>(start * static_cast<float>(sampleRate_));
    const std::size_t n = static_cast<std::size_t>(clapLength * static_cast<float>(sampleRate_));
    float y = 0;
    // The second test cuts a clap off at the end of the buffer, which matters in clips shorter
    // than one clap.
    for (std::size_t i = 0; i < n && first + i < s.size(); ++i) {
      y += bright * (random.Range(-1.0f, 1.0f) - y);
      s[first + i] += loud * y * std::exp(-static_cast<float>(i) / (tau * static_cast<float>(sampleRate_)));
    }
  }
  // The crowd swells in quickly and dies away over the last third.
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sampleRate_);
    const float in = std::min(1.0f, t / 0.15f);
    // In a 3 s clip the fall starts at 2 s and approaches zero at the end, which does the work of
    // FadeTail.
    const float out = std::min(1.0f, (duration - t) / (duration / 3.0f));
    s[i] *= in * std::max(out, 0.0f);
  }
  return Finish(std::move(name), std::move(s), volume);
}

AudioClipPtr AudioSynth::Sequence(std::string name, const std::vector<SynthNote>& notes, Waveform wave,
                                  Envelope envelope, float volume) const {
  // This first pass checks every note before any sample is made. An empty list leaves the total at
  // 0, which CheckDuration refuses.
  float total = 0;
  for (const SynthNote& n : notes) {
    if (!(n.duration > 0)) {
      Debug::LogError(fmt::format("AudioSynth: a note of clip '{}' lasts {} s; nothing made", name, n.duration));
      return nullptr;
    }
    if (n.frequency != 0 && wave != Waveform::Noise && !CheckFrequency(name, n.frequency)) return nullptr;
    total += n.duration;
  }
  if (!CheckDuration(name, total)) return nullptr;
  Random noise(NoiseSeed(name));
  std::vector<float> s;
  // Only an estimate: notes are rounded to frames one by one, so their sum can differ slightly.
  s.reserve(FramesFor(total));
  for (const SynthNote& n : notes) {
    const std::size_t frames = FramesFor(n.duration);
    const double step = static_cast<double>(n.frequency) / sampleRate_;
    for (std::size_t i = 0; i < frames; ++i) {
      // A rest takes up its time as zeros and draws no noise.
      if (n.frequency == 0) {
        s.push_back(0);
        continue;
      }
      // Time and phase restart with each note, so joins between notes are smoothed only by the
      // envelope.
      const float t = static_cast<float>(i) / static_cast<float>(sampleRate_);
      s.push_back(Wave(wave, step * static_cast<double>(i), &noise) * envelope.GainAt(t, n.duration) * n.volume);
    }
  }
  FadeTail(s, sampleRate_);
  return Finish(std::move(name), std::move(s), volume);
}

float AudioSynth::NoteFrequency(int midiNote) {
  // Twelve steps double the frequency: 81 gives 880 Hz and 60 about 261.63. The divisor must stay
  // a double, or the steps within an octave would be lost.
  return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

}  // namespace engine
