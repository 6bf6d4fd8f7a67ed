#pragma once
// The ad network of the desktop build and the tests: it serves test ads locally, with the
// latency, fill and viewer behaviour its knobs say.
//
// Threaded (the default): loads complete after their latency on the network's own worker thread,
// and so does everything a shown ad raises. Synchronous: nothing happens until Pump() or
// AdvanceTime() runs the due callbacks on the calling thread, in a fixed order for a given seed.
//
// Presenter: an app that draws the shown ad attaches itself, reads ShownAdState() every frame and
// calls CloseShownAd() when the viewer presses close (WatchShownAdToEnd() skips the countdown).
// Without a presenter the viewer knob decides once the view time has passed.
//
// The destructor stops the worker (joining it) and drops every pending callback: nothing calls
// back after it returns. Ads that outlive the network can no longer be shown.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_client.h"
#include "platform/ads/ad_network_knobs.h"
#include "platform/ads/banner_state.h"
#include "platform/ads/shown_ad.h"

namespace platform {

class AdNetworkCore;
class LocalBannerView;

class LocalAdNetwork final : public AdClient {
 public:
  explicit LocalAdNetwork(AdNetworkOptions options = {});
  ~LocalAdNetwork() override;
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                               AdPosition position) override;
  void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                        AdLoadCallback<InterstitialAd> onLoaded) override;
  void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                    AdLoadCallback<RewardedAd> onLoaded) override;
  void LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                AdLoadCallback<RewardedInterstitialAd> onLoaded) override;
  void LoadAppOpen(const std::string& adUnitId, const AdRequest& request, AdLoadCallback<AppOpenAd> onLoaded) override;

  // --- knobs ---------------------------------------------------------------------------------
  AdNetworkKnobs knobs() const;
  /// Takes effect for what happens next (loads already under way roll when they complete).
  void set_knobs(AdNetworkKnobs knobs);
  ServiceMode mode() const;

  // --- synchronous mode ----------------------------------------------------------------------
  /// Runs the callbacks that are due; returns how many ran.
  std::size_t Pump();
  /// Moves the network's clock forward, running what falls due on the way.
  std::size_t AdvanceTime(double seconds);
  /// Callbacks waiting to run.
  std::size_t pending() const;

  // --- presenter -----------------------------------------------------------------------------
  /// While attached, a shown ad stays on screen until the presenter closes it. Detaching with an
  /// ad on screen hands the decision back to the viewer knob.
  void SetPresenterAttached(bool attached);
  bool presenterAttached() const;
  std::optional<ShownAd> ShownAdState() const;
  /// The close button: refused (false, with a warning) before it is offered. Closing after the
  /// countdown counts as watched to the end; before it, a rewarded ad pays nothing.
  bool CloseShownAd();
  /// Ends the shown ad as watched to the end, whatever the countdown says.
  bool WatchShownAdToEnd();
  /// The viewer taps the shown ad.
  bool ClickShownAd();
  /// The viewer taps banner `bannerId` (its landing page opens), or closes that page.
  bool ClickBanner(std::uint64_t bannerId);
  bool CloseBannerPage(std::uint64_t bannerId);
  /// Live banners (created and not destroyed), in creation order.
  std::vector<BannerState> Banners() const;

 private:
  std::shared_ptr<LocalBannerView> FindBanner(std::uint64_t bannerId) const;
  template <class Kind>
  void Load(AdKind kind, const std::string& adUnitId, const AdRequest& request, AdLoadCallback<Kind> onLoaded);

  std::shared_ptr<AdNetworkCore> core_;
  mutable std::mutex bannersMutex_;
  std::vector<std::weak_ptr<LocalBannerView>> banners_;
};

}  // namespace platform
