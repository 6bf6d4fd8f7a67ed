#pragma once
// The way out of the world for sound. AudioSources post requests here from the main thread; the
// app's mixer drains them (from any thread) and plays them, e.g. through AudioMixer. Headless
// worlds nobody drains simply keep them, up to `capacity()` (the oldest go first), so tests can
// read what was asked for and a soak run stays bounded. One per world: AudioOutput::Of(world).
//
// Requests, per source (the AudioSource's id) and voice:
//   Play       starts `voice` with the clip; unless oneShot, it replaces the source's previous
//              main voice. Gain = volume * volumeScale.
//   Stop       ends every voice of the source (one-shots too).
//   Pause / Resume  holds or continues every voice of the source.
//   SetVolume  new volume and pitch for every voice of the source, new loop flag for its main one.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/frame_system.h"

namespace engine {

class World;

enum class AudioRequestKind { Play, Stop, Pause, Resume, SetVolume };

struct AudioRequest {
  AudioRequestKind kind = AudioRequestKind::Play;
  std::uint64_t source = 0;
  std::uint64_t voice = 0;  // set for Play
  AudioClipPtr clip;        // set for Play
  float volume = 1.0f;      // the source's volume, 0 when muted
  float volumeScale = 1.0f; // a one-shot's own scale
  float pitch = 1.0f;       // playback speed, 0..3
  bool loop = false;
  bool oneShot = false;
  std::uint64_t frame = 0;  // the world frame it was posted in
};

class AudioOutput : public FrameSystem {
 public:
  static constexpr std::size_t kDefaultCapacity = 1024;

  static AudioOutput& Of(World& world);

  /// Thread-safe.
  void Post(AudioRequest request);
  /// Everything posted so far, oldest first, and forgets it. Thread-safe.
  std::vector<AudioRequest> Drain();
  std::size_t pending() const;
  std::size_t capacity() const;
  void set_capacity(std::size_t capacity);
  /// Requests thrown away because nobody drained them in time.
  std::uint64_t dropped() const;

  /// A new voice id (never 0). Thread-safe.
  std::uint64_t NewVoiceId() { return nextVoice_.fetch_add(1) + 1; }

  /// Master volume 0..1 and pause for everything this world plays; the mixer reads them.
  float volume() const { return volume_.load(); }
  void set_volume(float volume);
  bool paused() const { return paused_.load(); }
  void set_paused(bool paused) { paused_.store(paused); }

 private:
  mutable std::mutex mutex_;
  std::deque<AudioRequest> queue_;
  std::size_t capacity_ = kDefaultCapacity;
  std::uint64_t dropped_ = 0;
  std::atomic<std::uint64_t> nextVoice_{0};
  std::atomic<float> volume_{1.0f};
  std::atomic<bool> paused_{false};
};

}  // namespace engine
