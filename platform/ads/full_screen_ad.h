#pragma once
// A loaded full-screen ad (interstitial, rewarded, rewarded interstitial, app open).
//
// Ads are single use: once Show() has been called CanShowAd() is false, and a second Show()
// raises OnAdFullScreenContentFailed. Events arrive on the network's own thread (or inside Pump
// in the synchronous local mode); move game work to the main thread from the handlers.
// A watched rewarded ad raises: opened, impression recorded, paid, (the reward callback), closed.
// The local network pays for completed views only, so closed early is: opened, impression
// recorded, closed. Failed to open: the failed event alone.
// After Destroy() no event and no reward callback of this ad runs again.
#include <functional>
#include <string>

#include "platform/ads/ad_error.h"
#include "platform/ads/ad_kind.h"
#include "platform/ads/ad_value.h"
#include "platform/ads/reward.h"
#include "platform/app_info/signal.h"

namespace platform {

using RewardCallback = std::function<void(const Reward&)>;

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;

  virtual AdKind kind() const = 0;
  virtual const std::string& adUnitId() const = 0;
  /// True until the ad has been shown or destroyed.
  virtual bool CanShowAd() const = 0;
  /// Releases the ad; later calls are logged and skipped.
  virtual void Destroy() = 0;
  /// Which network and adapter served the ad, as one line of text for the log.
  virtual std::string GetResponseInfo() const = 0;

  Signal<const AdValue&> OnAdPaid;
  Signal<> OnAdImpressionRecorded;
  Signal<> OnAdClicked;
  Signal<> OnAdFullScreenContentOpened;
  Signal<> OnAdFullScreenContentClosed;
  Signal<const AdError&> OnAdFullScreenContentFailed;

 protected:
  /// Each kind's Show() lands here; `onRewardEarned` is empty for the kinds without a reward.
  virtual void ShowAd(RewardCallback onRewardEarned) = 0;
};

class InterstitialAd : public FullScreenAd {
 public:
  void Show() { ShowAd(nullptr); }
};

class AppOpenAd : public FullScreenAd {
 public:
  void Show() { ShowAd(nullptr); }
};

class RewardedAd : public FullScreenAd {
 public:
  /// `onRewardEarned` runs (before the closed event) only when the viewer watched to the end.
  void Show(RewardCallback onRewardEarned) { ShowAd(std::move(onRewardEarned)); }
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  void Show(RewardCallback onRewardEarned) { ShowAd(std::move(onRewardEarned)); }
};

}  // namespace platform
