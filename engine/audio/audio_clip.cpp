/*
 * Repairs sample data on construction so that later readers can rely on at least one channel, a
 * positive rate, whole frames and finite samples.
 */
#include "engine/audio/audio_clip.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/debug.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
  // Comes first because the frame check below divides by the channel count.
  if (channels_ < 1) {
    Debug::LogError(fmt::format("AudioClip '{}': {} channels; using 1", name_, channels_));
    channels_ = 1;
  }
  if (sampleRate_ <= 0) {
    Debug::LogError(fmt::format("AudioClip '{}': sample rate {}; using {}", name_, sampleRate_, kDefaultSampleRate));
    sampleRate_ = kDefaultSampleRate;
  }
  // Seven samples in two channels leave extra = 1, so six remain.
  if (const std::size_t extra = samples_.size() % static_cast<std::size_t>(channels_); extra != 0) {
    Debug::LogError(fmt::format("AudioClip '{}': {} samples do not fill whole frames of {} channels; the last {} cut",
                                name_, samples_.size(), channels_, extra));
    samples_.resize(samples_.size() - extra);
  }
  for (float& s : samples_)
    if (!std::isfinite(s)) s = 0;
}

// Gives 0 for an empty clip, and may exceed 1.
float AudioClip::peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::fabs(s));
  return p;
}

}  // namespace engine
