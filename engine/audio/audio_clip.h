#pragma once
// A sound in memory: float PCM samples, interleaved by channel, normally within [-1, 1].
// Clips never change once made, so the mixer may read them from its own thread.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kDefaultSampleRate = 48000;

  /// Bad input is repaired with an error in the log: channels below 1 become 1, a sample rate
  /// of zero or below becomes 48 kHz, a trailing partial frame is cut, non-finite samples become 0.
  AudioClip(std::string name, std::vector<float> samples, int channels = 1, int sampleRate = kDefaultSampleRate);

  static AudioClipPtr Create(std::string name, std::vector<float> samples, int channels = 1,
                             int sampleRate = kDefaultSampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
  }

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  /// Interleaved: frame f, channel c is samples()[f * channels() + c].
  const std::vector<float>& samples() const { return samples_; }
  /// Samples per channel.
  int frameCount() const { return static_cast<int>(samples_.size() / static_cast<std::size_t>(channels_)); }
  /// Seconds.
  float length() const { return static_cast<float>(frameCount()) / static_cast<float>(sampleRate_); }
  /// The largest absolute sample.
  float peak() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  int channels_;
  int sampleRate_;
};

}  // namespace engine
