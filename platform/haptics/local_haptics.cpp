/*
 * Counts impacts per strength, remembers the latest and, while a presenter is attached, queues
 * them until it takes them. An impact passes the range check, then the mute check, before it
 * touches any of that state. One mutex covers playing, reading and clearing.
 */
#include "platform/haptics/local_haptics.h"

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace platform {
namespace {

std::optional<std::size_t> Slot(HapticImpact impact) {
  // A negative value wraps to a huge index, so the one comparison rejects both -1 and 3.
  const auto index = static_cast<std::size_t>(impact);
  if (index > static_cast<std::size_t>(HapticImpact::Heavy)) return std::nullopt;
  return index;
}

}  // namespace

void LocalHaptics::Impact(HapticImpact impact) {
  const auto slot = Slot(impact);
  if (!slot) {
    engine::Debug::LogError(fmt::format("LocalHaptics: unknown impact {}; skipped", static_cast<int>(impact)));
    return;
  }
  std::lock_guard lock(mutex_);
  if (muted_) return;
  ++counts_[*slot];
  last_ = impact;
  if (!presenterAttached_) return;
  // Makes room before adding: with 32 queued, the next impact pushes out the first and the size
  // stays 32.
  if (presented_.size() == kPresentedLimit) presented_.pop_front();
  presented_.push_back(impact);
}

void LocalHaptics::set_muted(bool muted) {
  std::lock_guard lock(mutex_);
  muted_ = muted;
}

bool LocalHaptics::muted() const {
  std::lock_guard lock(mutex_);
  return muted_;
}

std::size_t LocalHaptics::Count(HapticImpact impact) const {
  const auto slot = Slot(impact);
  if (!slot) return 0;
  std::lock_guard lock(mutex_);
  return counts_[*slot];
}

std::size_t LocalHaptics::total() const {
  std::lock_guard lock(mutex_);
  return counts_[0] + counts_[1] + counts_[2];
}

std::optional<HapticImpact> LocalHaptics::last() const {
  std::lock_guard lock(mutex_);
  return last_;
}

void LocalHaptics::Clear() {
  std::lock_guard lock(mutex_);
  counts_ = {};
  last_.reset();
}

void LocalHaptics::SetPresenterAttached(bool attached) {
  std::lock_guard lock(mutex_);
  presenterAttached_ = attached;
  if (!attached) presented_.clear();
}

bool LocalHaptics::presenterAttached() const {
  std::lock_guard lock(mutex_);
  return presenterAttached_;
}

std::vector<HapticImpact> LocalHaptics::TakePresentedImpacts() {
  std::lock_guard lock(mutex_);
  // Copied and cleared under one lock, so an impact played meanwhile is neither lost nor taken
  // twice.
  std::vector<HapticImpact> taken(presented_.begin(), presented_.end());
  presented_.clear();
  return taken;
}

}  // namespace platform
