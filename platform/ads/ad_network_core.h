#pragma once
// The local ad network's shared state: its clock and thread, its knobs and random numbers, and the
// screen that holds at most one full-screen ad. Ads and banners keep a share of it, so an ad that
// outlives its network finds the scheduler shut down instead of a dangling pointer.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/random.h"
#include "platform/ads/ad_network_knobs.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/ads/shown_ad.h"
#include "platform/app_info/callback_scheduler.h"
#include "platform/app_info/lifetime_guard.h"

namespace platform {

class AdNetworkCore : public std::enable_shared_from_this<AdNetworkCore> {
 public:
  explicit AdNetworkCore(const AdNetworkOptions& options);

  CallbackScheduler& scheduler() { return scheduler_; }
  const CallbackScheduler& scheduler() const { return scheduler_; }
  void Shutdown();

  AdNetworkKnobs Knobs() const;
  void SetKnobs(AdNetworkKnobs knobs);
  /// How long the viewer takes to decide without a presenter (the knob, or the mode's default).
  double ViewSeconds() const;
  std::uint64_t NextId();
  /// True with probability `chance`; draws a number only when the outcome is not certain.
  bool Roll(double chance);
  /// Whether the viewer of the ad now put on screen watches it to its end (the viewer knob).
  bool ViewerWatches();
  bool NetworkAvailable() const;

  struct OnScreen {
    std::uint64_t adId = 0;
    AdKind kind = AdKind::Interstitial;
    std::string adUnitId;
    double openedAt = 0.0;
    std::shared_ptr<FullScreenAd> ad;  // the screen keeps a showing ad alive
    std::shared_ptr<LifetimeGuard> guard;
    RewardCallback onRewardEarned;
  };
  /// False when another ad is on screen.
  bool PutOnScreen(OnScreen entry);
  /// Takes the entry off the screen if `adId` is the ad on it.
  std::optional<OnScreen> TakeFromScreen(std::uint64_t adId);
  std::optional<ShownAd> Shown() const;

  /// Ends the ad `adId` (if still on screen) after `delaySeconds`, on the network's thread.
  /// `automatic` is the viewer knob deciding: it gives way if a presenter is attached by then.
  void ScheduleFinish(std::uint64_t adId, bool watched, double delaySeconds, bool automatic);
  /// Raises clicked on the ad `adId` (if still on screen), on the network's thread.
  bool ScheduleClick(std::uint64_t adId);

  bool presenterAttached() const;
  void set_presenterAttached(bool attached);

 private:
  void Finish(std::uint64_t adId, bool watched, bool automatic);
  void Click(std::uint64_t adId);
  std::shared_ptr<LifetimeGuard> GuardOnScreen(std::uint64_t adId) const;

  CallbackScheduler scheduler_;
  std::function<bool()> networkAvailable_;
  mutable std::mutex mutex_;
  AdNetworkKnobs knobs_;
  engine::Random random_;
  std::uint64_t nextId_ = 1;
  std::optional<OnScreen> screen_;
  bool presenterAttached_ = false;
};

/// Knobs with their ranges enforced (chances in 0..1, times not negative), with a warning each.
AdNetworkKnobs SanitisedKnobs(AdNetworkKnobs knobs);

}  // namespace platform
