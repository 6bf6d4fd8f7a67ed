#pragma once
// The ad network as the game sees it. A phone build puts the vendor SDK behind this; the desktop
// and the tests use LocalAdNetwork.
//
// Every callback arrives on the network's own thread, never on the caller's and never through the
// engine's main-thread queue: the game moves its work there itself. Loads may run before
// Initialize has completed. A load calls back exactly once, with an ad or with an error.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/ad_error.h"
#include "platform/ads/ad_request.h"
#include "platform/ads/banner_layout.h"
#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/ads/initialization_status.h"

namespace platform {

/// Receives the loaded ad, or null and the error.
template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class AdClient {
 public:
  virtual ~AdClient() = default;

  virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;

  /// A banner for `adUnitId`; nothing is requested until its LoadAd.
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;

  virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                AdLoadCallback<InterstitialAd> onLoaded) = 0;
  virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                            AdLoadCallback<RewardedAd> onLoaded) = 0;
  virtual void LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                        AdLoadCallback<RewardedInterstitialAd> onLoaded) = 0;
  virtual void LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                           AdLoadCallback<AppOpenAd> onLoaded) = 0;
};

}  // namespace platform
