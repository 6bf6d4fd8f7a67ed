#pragma once
// The desktop's haptics: there is nothing to vibrate, so it records what would have played.
// Muted, impacts are dropped and not counted (what a player with vibration off would feel).
//
// Presenter: an app that can show impacts some other way (the desktop shakes its camera)
// attaches itself and takes the impacts played since its last look, once a frame.
#include <array>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/haptics/haptics.h"

namespace platform {

class LocalHaptics final : public Haptics {
 public:
  void Impact(HapticImpact impact) override;

  void set_muted(bool muted);
  bool muted() const;
  /// Impacts played of one strength, and in all.
  std::size_t Count(HapticImpact impact) const;
  std::size_t total() const;
  /// The last impact played, if any.
  std::optional<HapticImpact> last() const;
  void Clear();

  // --- presenter -----------------------------------------------------------------------------
  /// A presenter that stops looking never makes the queue grow past this: the oldest go first.
  static constexpr std::size_t kPresentedLimit = 32;
  /// While attached, every impact played is also queued for the presenter. Detaching drops the
  /// queue.
  void SetPresenterAttached(bool attached);
  bool presenterAttached() const;
  /// The impacts played since the last call, oldest first (empty when no presenter is attached).
  std::vector<HapticImpact> TakePresentedImpacts();

 private:
  mutable std::mutex mutex_;
  std::array<std::size_t, 3> counts_{};
  std::optional<HapticImpact> last_;
  bool muted_ = false;
  bool presenterAttached_ = false;
  std::deque<HapticImpact> presented_;
};

}  // namespace platform
