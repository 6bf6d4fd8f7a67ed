/*
 * Implements the ad client in-process: loads become delayed callbacks on the core's scheduler, and
 * ads and banners are made locally. A load is checked and rolled when its callback runs, then
 * yields an ad holding its own share of the core. Calls that act for the viewer on a full-screen
 * ad look at the screen and queue a finish or click, so their true result means queued, not done.
 * Banners are tracked by weak pointers, leaving their lifetime to whoever holds them.
 */
#include "platform/ads/local_ad_network.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/debug.h"
#include "platform/ads/ad_network_core.h"
#include "platform/ads/local_banner_view.h"
#include "platform/ads/local_full_screen_ad.h"

namespace platform {

LocalAdNetwork::LocalAdNetwork(AdNetworkOptions options) : core_(std::make_shared<AdNetworkCore>(options)) {}

// Ads and banners already handed out share the core, so dropping core_ would not end its work; the
// explicit shutdown does.
LocalAdNetwork::~LocalAdNetwork() { core_->Shutdown(); }

void LocalAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  if (!onComplete) {
    engine::Debug::LogError("LocalAdNetwork: Initialize needs a completion callback; skipped");
    return;
  }
  const double latency = core_->Knobs().initLatencySeconds;
  core_->scheduler().Schedule(latency, [onComplete = std::move(onComplete), latency] {
    InitializationStatus status;
    status.adapters["LocalAdNetwork"] =
        AdapterStatus{AdapterStatus::State::Ready, "Local test ads", static_cast<int>(latency * 1000.0)};
    onComplete(status);
  });
}

std::shared_ptr<BannerView> LocalAdNetwork::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                             AdPosition position) {
  if (size.width <= 0 || size.height <= 0) {
    engine::Debug::LogWarning(fmt::format("LocalAdNetwork: banner size {}x{} is not valid; using the standard banner",
                                          size.width, size.height));
    size = AdSize::Banner();
  }
  auto banner = std::make_shared<LocalBannerView>(core_, adUnitId, size, position, core_->NextId());
  std::lock_guard lock(bannersMutex_);
  // Pruning at each creation keeps released banners from piling up in the list.
  std::erase_if(banners_, [](const std::weak_ptr<LocalBannerView>& weak) { return weak.expired(); });
  banners_.push_back(banner);
  return banner;
}

// `Kind` picks the ad's class and `kind` the value given to it; callers must pass a matching pair,
// as nothing here compares them.
template <class Kind>
void LocalAdNetwork::Load(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                          AdLoadCallback<Kind> onLoaded) {
  if (!onLoaded) {
    engine::Debug::LogError(fmt::format("LocalAdNetwork: a {} load needs a callback; skipped", AdKindName(kind)));
    return;
  }
  // An empty unit is refused at once (still asynchronously); a real request takes the latency.
  const double latency = adUnitId.empty() ? 0.0 : core_->Knobs().loadLatencySeconds;
  // The latency is fixed now, but the fill knobs are read when the callback runs, so changing them
  // meanwhile affects loads in flight. The core is held weakly because its own scheduler stores
  // this callback, and a shared pointer would make a cycle.
  core_->scheduler().Schedule(latency, [weak = std::weak_ptr<AdNetworkCore>(core_), kind, adUnitId,
                                        keywords = request.keywords, onLoaded = std::move(onLoaded)]() mutable {
    auto core = weak.lock();
    if (!core) return;
    // Refusals go from invalid to offline to unfilled, so a load refused before the fill roll
    // draws no random number and leaves the seeded sequence unchanged. Each path calls onLoaded
    // once.
    if (adUnitId.empty()) {
      onLoaded(nullptr, AdError{AdError::kInvalidRequest, "Invalid request: the ad unit id is empty."});
      return;
    }
    if (!core->NetworkAvailable()) {
      onLoaded(nullptr, AdError{AdError::kNetworkError, "Network error: the device is offline."});
      return;
    }
    const AdNetworkKnobs knobs = core->Knobs();
    if (!core->Roll(knobs.fillRate)) {
      onLoaded(nullptr, AdError{knobs.noFillCode, knobs.noFillMessage});
      return;
    }
    const std::uint64_t id = core->NextId();
    auto ad = std::make_shared<LocalFullScreenAd<Kind>>(std::move(core), kind, std::move(adUnitId), id,
                                                        std::move(keywords));
    onLoaded(std::move(ad), std::nullopt);
  });
}

void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                      AdLoadCallback<InterstitialAd> onLoaded) {
  Load<InterstitialAd>(AdKind::Interstitial, adUnitId, request, std::move(onLoaded));
}

void LocalAdNetwork::LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                                  AdLoadCallback<RewardedAd> onLoaded) {
  Load<RewardedAd>(AdKind::Rewarded, adUnitId, request, std::move(onLoaded));
}

void LocalAdNetwork::LoadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                              AdLoadCallback<RewardedInterstitialAd> onLoaded) {
  Load<RewardedInterstitialAd>(AdKind::RewardedInterstitial, adUnitId, request, std::move(onLoaded));
}

void LocalAdNetwork::LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                                 AdLoadCallback<AppOpenAd> onLoaded) {
  Load<AppOpenAd>(AdKind::AppOpen, adUnitId, request, std::move(onLoaded));
}

AdNetworkKnobs LocalAdNetwork::knobs() const { return core_->Knobs(); }
void LocalAdNetwork::set_knobs(AdNetworkKnobs knobs) { core_->SetKnobs(std::move(knobs)); }
ServiceMode LocalAdNetwork::mode() const { return core_->scheduler().mode(); }

std::size_t LocalAdNetwork::Pump() { return core_->scheduler().Pump(); }
std::size_t LocalAdNetwork::AdvanceTime(double seconds) { return core_->scheduler().AdvanceTime(seconds); }
std::size_t LocalAdNetwork::pending() const { return core_->scheduler().pending(); }

void LocalAdNetwork::SetPresenterAttached(bool attached) {
  // The flag changes first, because an automatic finish checks it when it runs and would drop
  // itself if a presenter still seemed attached.
  core_->set_presenterAttached(attached);
  if (attached) return;
  // An ad opened while a presenter was attached had no automatic finish queued, so detaching
  // queues one; the viewer's wait counts from now, not from the opening.
  if (auto shown = core_->Shown()) {
    core_->ScheduleFinish(shown->adId, core_->ViewerWatches(), core_->ViewSeconds(), true);
  }
}

bool LocalAdNetwork::presenterAttached() const { return core_->presenterAttached(); }

std::optional<ShownAd> LocalAdNetwork::ShownAdState() const { return core_->Shown(); }

bool LocalAdNetwork::CloseShownAd() {
  auto shown = core_->Shown();
  if (!shown) {
    engine::Debug::LogWarning("LocalAdNetwork: CloseShownAd with no ad on screen; skipped");
    return false;
  }
  if (!shown->canClose) {
    engine::Debug::LogWarning("LocalAdNetwork: the close button is not offered yet; the ad stays on screen");
    return false;
  }
  // Closing after the countdown counts as a full view. With a 5 s ad and a 2 s close delay, a
  // close at 3 s pays nothing, while one at 6 s pays and rewards. The final `false` keeps Finish
  // from dropping it while a presenter is attached.
  core_->ScheduleFinish(shown->adId, shown->secondsLeft <= 0.0, 0.0, false);
  return true;
}

bool LocalAdNetwork::WatchShownAdToEnd() {
  auto shown = core_->Shown();
  if (!shown) {
    engine::Debug::LogWarning("LocalAdNetwork: WatchShownAdToEnd with no ad on screen; skipped");
    return false;
  }
  // Ends the ad as watched, whatever the countdown or close button says.
  core_->ScheduleFinish(shown->adId, true, 0.0, false);
  return true;
}

bool LocalAdNetwork::ClickShownAd() {
  auto shown = core_->Shown();
  if (!shown) {
    engine::Debug::LogWarning("LocalAdNetwork: ClickShownAd with no ad on screen; skipped");
    return false;
  }
  return core_->ScheduleClick(shown->adId);
}

std::shared_ptr<LocalBannerView> LocalAdNetwork::FindBanner(std::uint64_t bannerId) const {
  std::lock_guard lock(bannersMutex_);
  // A destroyed banner stays listed while someone still holds it, so expiry alone is not enough
  // and destroyed() is asked too.
  for (auto& weak : banners_)
    if (auto banner = weak.lock(); banner && !banner->destroyed() && banner->State().bannerId == bannerId) return banner;
  return nullptr;
}

bool LocalAdNetwork::ClickBanner(std::uint64_t bannerId) {
  auto banner = FindBanner(bannerId);
  if (!banner || !banner->Click()) {
    engine::Debug::LogWarning(fmt::format("LocalAdNetwork: banner {} cannot be clicked now; skipped", bannerId));
    return false;
  }
  return true;
}

bool LocalAdNetwork::CloseBannerPage(std::uint64_t bannerId) {
  auto banner = FindBanner(bannerId);
  return banner && banner->ClosePage();
}

std::vector<BannerState> LocalAdNetwork::Banners() const {
  std::vector<std::shared_ptr<LocalBannerView>> live;
  {
    // Just the shares are gathered under the lock; State() and the possible last release of a
    // banner come after it, so neither runs with bannersMutex_ held.
    std::lock_guard lock(bannersMutex_);
    for (auto& weak : banners_)
      if (auto banner = weak.lock()) live.push_back(std::move(banner));
  }
  std::vector<BannerState> states;
  for (auto& banner : live)
    if (!banner->destroyed()) states.push_back(banner->State());
  return states;
}

}  // namespace platform
