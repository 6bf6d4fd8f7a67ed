/*
 * Keeps a bounded history of playback events for each world. Record finds or adds the world's log
 * through Of, stamps the event with the frame count and hands it to Add, which pushes out the
 * oldest entry when full. Count, Find and Dump see only the entries still held, while total_ goes
 * on counting.
 */
#include "engine/render/playback_log.h"

#include <fmt/format.h>

#include "engine/core/world.h"

namespace engine {

PlaybackLog& PlaybackLog::Of(World& world) {
  if (auto* log = world.GetSystem<PlaybackLog>()) return *log;
  return world.AddSystem<PlaybackLog>();
}

void PlaybackLog::Record(World& world, PlaybackKind kind, std::string_view object, std::string_view detail) {
  Of(world).Add(world.time.frameCount(), kind, object, detail);
}

void PlaybackLog::Add(std::uint64_t frame, PlaybackKind kind, std::string_view object, std::string_view detail) {
  // Capacity 0 has to leave here, because pop_front below would run on an empty deque. Refused
  // entries do not count towards total_.
  if (!recording || capacity_ == 0) return;
  ++total_;
  if (entries_.size() >= capacity_) entries_.pop_front();
  // The names are copied into strings, so the caller's views need not outlive the call.
  entries_.push_back({frame, kind, std::string(object), std::string(detail)});
}

// The object must match exactly: an empty name counts only entries whose name is empty, whereas in
// Find it matches every object.
int PlaybackLog::Count(PlaybackKind kind, std::string_view object) const {
  int n = 0;
  for (const PlaybackEntry& e : entries_)
    if (e.kind == kind && e.object == object) ++n;
  return n;
}

int PlaybackLog::Count(PlaybackKind kind, std::string_view object, std::string_view detail) const {
  int n = 0;
  for (const PlaybackEntry& e : entries_)
    if (e.kind == kind && e.object == object && e.detail == detail) ++n;
  return n;
}

std::vector<PlaybackEntry> PlaybackLog::Find(PlaybackKind kind, std::string_view object) const {
  std::vector<PlaybackEntry> out;
  for (const PlaybackEntry& e : entries_)
    if (e.kind == kind && (object.empty() || e.object == object)) out.push_back(e);
  return out;
}

void PlaybackLog::set_capacity(std::size_t capacity) {
  capacity_ = capacity;
  while (entries_.size() > capacity_) entries_.pop_front();
}

std::string PlaybackLog::Dump() const {
  std::string out;
  for (const PlaybackEntry& e : entries_)
    out += fmt::format("frame {} {} {}: {}\n", e.frame, KindName(e.kind), e.object, e.detail);
  return out;
}

const char* PlaybackLog::KindName(PlaybackKind kind) {
  // With no default label, compilers can warn when a new kind lacks its case.
  switch (kind) {
    case PlaybackKind::AnimatorParameter: return "AnimatorParameter";
    case PlaybackKind::AnimatorState: return "AnimatorState";
    case PlaybackKind::AnimatorPlay: return "AnimatorPlay";
    case PlaybackKind::AnimatorRebind: return "AnimatorRebind";
    case PlaybackKind::ParticlePlay: return "ParticlePlay";
    case PlaybackKind::ParticleStop: return "ParticleStop";
    case PlaybackKind::ParticleEmit: return "ParticleEmit";
    case PlaybackKind::SoundPlay: return "SoundPlay";
    case PlaybackKind::SoundOneShot: return "SoundOneShot";
    case PlaybackKind::SoundStop: return "SoundStop";
  }
  return "?";
}

}  // namespace engine
