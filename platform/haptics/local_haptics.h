#pragma once
// The desktop's haptics: there is nothing to vibrate, so it records what would have played.
// Muted, impacts are dropped and not counted (what a player with vibration off would feel).
#include <array>
#include <cstddef>
#include <mutex>
#include <optional>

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

 private:
  mutable std::mutex mutex_;
  std::array<std::size_t, 3> counts_{};
  std::optional<HapticImpact> last_;
  bool muted_ = false;
};

}  // namespace platform
