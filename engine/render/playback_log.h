#pragma once
// What played in a world, in order, with the frame it happened in: animator parameter and state
// changes, Play calls, particle plays, stops and emits, and sounds. Headless runs and tests read
// it to check what a player would have seen and heard. One per world, found or added with
// PlaybackLog::Of(world); it keeps the last `capacity()` entries so a long soak run stays small.
//
// Details by kind: AnimatorParameter "Name=true" / "Name=3" / "Name=0.5" / "Name=set" /
// "Name=reset"; AnimatorState "From->To"; AnimatorPlay "State@0.25"; AnimatorRebind the state it
// went back to; ParticleEmit the count; Sound* the clip name; ParticlePlay/Stop empty.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/frame_system.h"

namespace engine {

class World;

enum class PlaybackKind {
  AnimatorParameter,
  AnimatorState,
  AnimatorPlay,
  AnimatorRebind,
  ParticlePlay,
  ParticleStop,
  ParticleEmit,
  SoundPlay,
  SoundOneShot,
  SoundStop,
};

struct PlaybackEntry {
  std::uint64_t frame = 0;
  PlaybackKind kind = PlaybackKind::SoundPlay;
  std::string object;  // the game object's name
  std::string detail;
};

class PlaybackLog : public FrameSystem {
 public:
  static constexpr std::size_t kDefaultCapacity = 4096;

  explicit PlaybackLog(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  /// The world's log, added on first use.
  static PlaybackLog& Of(World& world);
  /// Adds an entry stamped with the world's current frame.
  static void Record(World& world, PlaybackKind kind, std::string_view object, std::string_view detail = {});

  void Add(std::uint64_t frame, PlaybackKind kind, std::string_view object, std::string_view detail = {});
  /// Off: nothing more is kept (the windowed app may turn it off).
  bool recording = true;

  const std::deque<PlaybackEntry>& entries() const { return entries_; }
  bool Contains(PlaybackKind kind, std::string_view object) const { return Count(kind, object) > 0; }
  bool Contains(PlaybackKind kind, std::string_view object, std::string_view detail) const {
    return Count(kind, object, detail) > 0;
  }
  int Count(PlaybackKind kind, std::string_view object) const;
  int Count(PlaybackKind kind, std::string_view object, std::string_view detail) const;
  /// Entries of one kind (and object, unless empty), oldest first.
  std::vector<PlaybackEntry> Find(PlaybackKind kind, std::string_view object = {}) const;

  std::size_t capacity() const { return capacity_; }
  /// Dropping to a smaller capacity forgets the oldest entries at once.
  void set_capacity(std::size_t capacity);
  /// Every entry ever added, including those the ring has dropped since.
  std::uint64_t totalRecorded() const { return total_; }
  void Clear() { entries_.clear(); }

  /// One line per entry ("frame 12 SoundPlay Coin: pickup"), for test failure messages.
  std::string Dump() const;
  static const char* KindName(PlaybackKind kind);

 private:
  std::deque<PlaybackEntry> entries_;
  std::size_t capacity_;
  std::uint64_t total_ = 0;
};

}  // namespace engine
