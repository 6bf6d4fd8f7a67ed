/*
 * Loads, shows and reloads ads of five kinds, and tells callers how a rewarded ad ended. Awake
 * connects the manager to the shared state, Start initializes the client, and the client's reply
 * queues the first loads. A loaded full-screen ad waits in its slot for a show method; when it
 * closes or fails to open, the next load is requested. Failed loads of three kinds retry with
 * growing delays up to a limit, then rest until the network returns or a rewarded show finds
 * nothing ready. Client callbacks reach the manager only through Post.
 */
#include "game/shell/ad_mob.h"

#include <atomic>

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <optional>
#include <mutex>
#include <string_view>
#include <utility>

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "engine/core/world.h"
#include "game/shell/ad_unit_config.h"
#include "game/shell/game_services.h"
#include "game/util/yield_instruction_cache.h"
#include "platform/ads/ad_client.h"
#include "platform/ads/test_ad_units.h"

namespace game {
namespace {

using engine::Debug;

// The log texts of one full-screen kind.
struct KindTexts {
  std::string_view loading;
  std::string_view loadFailed;
  std::string_view loaded;
  // A format string read at run time: {0} takes the amount in micros and {1} the currency code.
  std::string_view paid;
  std::string_view impression;
  std::string_view clicked;
  std::string_view opened;
  std::string_view closed;
  std::string_view failedToOpen;
};

// Event handlers keep references to these tables long after the load call returns. That works
// because the tables have static lifetime; a local table would leave the handlers with a dangling
// reference.
constexpr KindTexts kInterstitialTexts{
    "Loading the interstitial ad.",
    "interstitial ad failed to load an ad with error : ",
    "Interstitial ad loaded with response : ",
    "Interstitial ad paid {0} {1}.",
    "Interstitial ad recorded an impression.",
    "Interstitial ad was clicked.",
    "Interstitial ad full screen content opened.",
    "Interstitial ad full screen content closed.",
    "Interstitial ad failed to open full screen content with error : ",
};
constexpr KindTexts kRewardedTexts{
    "Loading the rewarded ad.",
    "Rewarded ad failed to load an ad with error : ",
    "Rewarded ad loaded with response : ",
    "Rewarded ad paid {0} {1}.",
    "Rewarded ad recorded an impression.",
    "Rewarded ad was clicked.",
    "Rewarded ad full screen content opened.",
    "Rewarded ad full screen content closed.",
    "Rewarded ad failed to open full screen content with error : ",
};
// The loading text is empty because LoadRewardedInterstitial never logs one.
constexpr KindTexts kRewardedInterstitialTexts{
    "",
    "rewarded interstitial ad failed to load an ad with error : ",
    "Rewarded interstitial ad loaded with response : ",
    "Rewarded interstitial ad paid {0} {1}.",
    "Rewarded interstitial ad recorded an impression.",
    "Rewarded interstitial ad was clicked.",
    "Rewarded interstitial ad full screen content opened.",
    "Rewarded interstitial ad full screen content closed.",
    "Rewarded interstitial ad failed to open full screen content with error : ",
};
constexpr KindTexts kAppOpenTexts{
    "Loading the app open ad.",
    "app open ad failed to load an ad with error : ",
    "App open ad loaded with response : ",
    "App open ad paid {0} {1}.",
    "App open ad recorded an impression.",
    "App open ad was clicked.",
    "App open ad full screen content opened.",
    "App open ad full screen content closed.",
    "App open ad failed to open full screen content with error : ",
};

std::string WithError(std::string_view prefix, const platform::AdError* error) {
  // A missing error text leaves the prefix alone.
  return error ? fmt::format("{}{}", prefix, error->message) : std::string(prefix);
}

// Accepts null, so the result of Take can be passed straight in when a slot was empty.
void Release(const std::shared_ptr<platform::FullScreenAd>& ad) {
  if (ad) ad->Destroy();
}

}  // namespace

// State the ad client's threads reach. The manager's own fields stay on the main thread; the
// client's callbacks only see this, and once the manager is gone (owner null) they do nothing.
// Calls into the client are made outside the lock: destroying an ad waits for its running
// handlers, which may be waiting for this lock.
struct ADMob::Shared : std::enable_shared_from_this<ADMob::Shared> {
  // Guards the fields below. Hold it just to read or swap them, and copy a shared pointer out
  // before using the object.
  mutable std::mutex mutex;
  // Null until Awake and again after OnDestroy; in both states Post drops its step and Keep
  // refuses an ad.
  ADMob* owner = nullptr;
  engine::MainThreadQueue* queue = nullptr;
  // Set in Awake if the services are there by then, otherwise by the first successful Client()
  // lookup.
  std::shared_ptr<platform::AdClient> client;
  std::shared_ptr<platform::InterstitialAd> interstitial;
  std::shared_ptr<platform::RewardedAd> rewarded;
  std::shared_ptr<platform::RewardedInterstitialAd> rewardedInterstitial;
  std::shared_ptr<platform::AppOpenAd> appOpen;
  std::shared_ptr<platform::BannerView> banner;
  // Retries since the last successful load, by kind. A kind gets an entry with its first failure.
  std::map<AdType, int> retryCount;

  /// Runs `step` on the main thread at the next drain, unless the manager is destroyed first.
  void Post(std::function<void(ADMob&)> step) {
    // Check and enqueue share one lock, so OnDestroy cannot clear the owner between them.
    std::lock_guard lock(mutex);
    if (!owner || !queue) return;
    engine::Ref<ADMob> ref(owner);
    queue->Enqueue(owner, [ref, step = std::move(step)] {
      if (ADMob* manager = ref.get()) step(*manager);
    });
  }

  // Returns a further owner of the ad, so the object stays in memory for the caller even if
  // another thread empties the slot meanwhile.
  template <class Ad>
  std::shared_ptr<Ad> Get(const std::shared_ptr<Ad> Shared::*slot) const {
    std::lock_guard lock(mutex);
    return this->*slot;
  }

  // Reading and emptying are one locked step, so two callers cannot both receive the same ad and
  // destroy it twice.
  template <class Ad>
  std::shared_ptr<Ad> Take(std::shared_ptr<Ad> Shared::*slot) {
    std::lock_guard lock(mutex);
    return std::exchange(this->*slot, nullptr);
  }

  /// Keeps a freshly loaded ad; false (and the ad is released) once the manager is gone.
  template <class Ad>
  bool Keep(std::shared_ptr<Ad> Shared::*slot, const std::shared_ptr<Ad>& ad, std::optional<AdType> type) {
    // Holds whichever ad has to go: the new one if the owner is gone, otherwise the one it
    // replaces, or null. It is declared outside the locked block so that Destroy runs after the
    // lock is released.
    std::shared_ptr<Ad> previous;
    {
      std::lock_guard lock(mutex);
      if (!owner) {
        previous = ad;
      } else {
        // The slot can be full here when two loads of one kind overlap; the later arrival wins and
        // the earlier ad is destroyed below.
        previous = std::exchange(this->*slot, ad);
        if (type) {
          // A success restores the full number of retries. Using find avoids creating an entry for
          // a kind that never failed.
          auto found = retryCount.find(*type);
          if (found != retryCount.end()) found->second = 0;
        }
      }
    }
    if (previous && previous != ad) previous->Destroy();
    if (previous == ad) {
      ad->Destroy();
      return false;
    }
    return true;
  }

  /// Logs every event of `ad`; closing or failing to open asks for the next ad through `reload`.
  static void Subscribe(platform::FullScreenAd& ad, const KindTexts& texts, std::function<void()> reload) {
    // The amount is logged in micros as it comes: 2500 with USD gives "paid 2500 USD", not a
    // converted sum.
    ad.OnAdPaid.Add([&texts](const platform::AdValue& value) {
      Debug::Log(fmt::format(fmt::runtime(texts.paid), value.valueMicros, value.currencyCode));
    });
    ad.OnAdImpressionRecorded.Add([&texts] { Debug::Log(texts.impression); });
    ad.OnAdClicked.Add([&texts] { Debug::Log(texts.clicked); });
    ad.OnAdFullScreenContentOpened.Add([&texts] { Debug::Log(texts.opened); });
    // Both endings need a reload, since either one uses up the ad; without it the slot would keep
    // an ad that can no longer be shown.
    ad.OnAdFullScreenContentClosed.Add([&texts, reload] {
      Debug::Log(texts.closed);
      reload();
    });
    ad.OnAdFullScreenContentFailed.Add([&texts, reload](const platform::AdError& error) {
      Debug::LogError(WithError(texts.failedToOpen, &error));
      reload();
    });
  }

  /// The load callback of a full-screen kind with an AdType. Runs on the client's thread.
  template <class Ad>
  platform::AdLoadCallback<Ad> OnLoaded(std::shared_ptr<Ad> Shared::*slot, const KindTexts& texts, AdType type) {
    // The weak pointer lets a pending load outlive the manager without keeping the shared state
    // alive. It requires that Shared is owned by a shared pointer, as the constructor arranges.
    return [weak = weak_from_this(), slot, &texts, type](std::shared_ptr<Ad> ad,
                                                         std::optional<platform::AdError> error) {
      std::shared_ptr<Shared> self = weak.lock();
      // An ad delivered together with an error counts as a failure: the retry is posted and the ad
      // is destroyed, not kept.
      if (!ad || error) {
        Debug::LogError(WithError(texts.loadFailed, error ? &*error : nullptr));
        if (self) self->Post([type](ADMob& manager) { manager.RetryAfterFailure(type); });
        if (ad) ad->Destroy();
        return;
      }
      Debug::Log(fmt::format("{}{}", texts.loaded, ad->GetResponseInfo()));
      if (!self) {
        ad->Destroy();
        return;
      }
      // Subscribed before it is kept, so a show on the main thread cannot miss its events.
      Subscribe(*ad, texts, [weak, type] {
        if (auto s = weak.lock()) s->Post([type](ADMob& manager) { manager.LoadNow(type); });
      });
      // The result can be ignored: when Keep refuses the ad it has already destroyed it.
      self->Keep(slot, ad, type);
    };
  }

  /// The rewarded interstitial loads at once on the calling thread, without retries.
  void LoadRewardedInterstitial(const std::string& unitId) {
    std::shared_ptr<platform::AdClient> adClient;
    {
      std::lock_guard lock(mutex);
      if (!owner) return;
      // A copied pointer keeps the client alive for the call below, which runs without the lock.
      adClient = client;
    }
    if (!adClient) {
      Debug::LogError("ADMob: no ad client is attached; the rewarded interstitial is not loaded");
      return;
    }
    // The slot is emptied before the request, so nothing can show the old ad while the new one
    // loads.
    Release(Take(&Shared::rewardedInterstitial));
    platform::AdRequest request;
    request.AddKeyword(kRewardedInterstitialKeyword);
    // The callback carries its own copy of the unit id, so the reload after a close needs no field
    // of the manager and can run on the client's thread. A failed load ends here; another attempt
    // takes a new call to LoadRewardedInterstitialAd.
    adClient->LoadRewardedInterstitial(
        unitId, request,
        [weak = weak_from_this(), unitId](std::shared_ptr<platform::RewardedInterstitialAd> ad,
                                          std::optional<platform::AdError> error) {
          const KindTexts& texts = kRewardedInterstitialTexts;
          if (!ad || error) {
            Debug::LogError(WithError(texts.loadFailed, error ? &*error : nullptr));
            if (ad) ad->Destroy();
            return;
          }
          Debug::Log(fmt::format("{}{}", texts.loaded, ad->GetResponseInfo()));
          std::shared_ptr<Shared> self = weak.lock();
          if (!self) {
            ad->Destroy();
            return;
          }
          Subscribe(*ad, texts, [weak, unitId] {
            if (auto s = weak.lock()) s->LoadRewardedInterstitial(unitId);
          });
          // No kind is passed because this ad has no retry count to reset.
          self->Keep(&Shared::rewardedInterstitial, ad, std::nullopt);
        });
  }
};

ADMob::ADMob() : shared_(std::make_shared<Shared>()) {
  // The configured ids go into the Android fields first; Awake copies those into the ids that the
  // loads use.
  const AdUnitConfig config = AdUnitConfig::LoadDefault();
  AndroidBannerId = config.androidBannerId;
  AndroidAppOpenId = config.androidAppOpenId;
  AndroidInterstitalId = config.androidInterstitialId;
  AndroidRewardedId = config.androidRewardedId;
}

ADMob::~ADMob() = default;

void ADMob::Awake() {
  if (!instance_) {
    instance_ = this;
    world().DontDestroyOnLoad(&gameObject());
  } else {
    // A later scene's copy: the first manager keeps its ads.
    world().Destroy(&gameObject());
  }
  bannerId = AndroidBannerId;
  interId = AndroidInterstitalId;
  rewardedId = AndroidRewardedId;
  appopenId = AndroidAppOpenId;
  rewardedinterstitalId = AndroidRewardedInterstitialID;

  // Owner and queue must be in place before Start, because the first loads go through Post, which
  // drops steps while either is null.
  std::lock_guard lock(shared_->mutex);
  shared_->owner = this;
  shared_->queue = &world().mainThread;
  if (GameServices* services = GameServices::Find(world())) shared_->client = services->devices().ads;
}

void ADMob::Start() {
  platform::AdClient* client = Client();
  // Without a client no initialization is requested and no first loads are queued; Client() has
  // logged the reason.
  if (!client) return;
  initialized_ = true;
  // The first loads wait for the client's initialization reply. The rewarded interstitial is not
  // among them and loads when LoadRewardedInterstitialAd is called.
  client->Initialize([weak = std::weak_ptr<Shared>(shared_)](const platform::InitializationStatus&) {
    std::shared_ptr<Shared> s = weak.lock();
    if (!s) return;
    // Each load goes through the main-thread queue; the queue keeps this order.
    s->Post([](ADMob& m) { m.LoadBannerNow(); });
    s->Post([](ADMob& m) { m.LoadNow(AdType::AppOpen); });
    s->Post([](ADMob& m) { m.LoadNow(AdType::Interstitial); });
    s->Post([](ADMob& m) { m.LoadNow(AdType::Rewarded); });
  });
}

void ADMob::Update() {
  // A kind that gave up during an outage loads again once the network is back.
  const bool online = world().application.internetReachability != engine::NetworkReachability::NotReachable;
  // Reacts only to the change from offline to online; doing it on every online frame would undo
  // the retry limit.
  if (online && !wasOnline_) ReloadGivenUp();
  wasOnline_ = online;
  // The timer stops once the flag is set. A show that resets both starts the next interval from
  // zero.
  if (!EnableTimedInterstitalAds || FlagInterstitial) return;
  elapsedTime += world().time.deltaTime();
  if (duration <= elapsedTime) FlagInterstitial = true;
}

void ADMob::OnApplicationPause(bool paused) {
  // Only a resume counts. ShowAppOpenAd sets isADShowing when it shows an ad, so the resume that
  // follows that ad clears the flag and does not show another.
  if (paused || !EnableAppOpenOnResume) return;
  if (!isADShowing) {
    ShowAppOpenAd();
  } else {
    // This resume is the return from a full-screen ad or the review flow.
    isADShowing = false;
  }
}

void ADMob::OnDestroy() {
  std::shared_ptr<platform::InterstitialAd> interstitial;
  std::shared_ptr<platform::RewardedAd> rewarded;
  std::shared_ptr<platform::RewardedInterstitialAd> rewardedInterstitial;
  std::shared_ptr<platform::AppOpenAd> appOpen;
  std::shared_ptr<platform::BannerView> banner;
  {
    std::lock_guard lock(shared_->mutex);
    // Nothing to release if Awake never registered this manager or the teardown has already run.
    if (shared_->owner != this) return;
    // Clearing the owner under the lock that empties the slots closes them for good: a load that
    // finishes later finds no owner in Keep and its ad is destroyed.
    shared_->owner = nullptr;
    shared_->queue = nullptr;
    interstitial = std::exchange(shared_->interstitial, nullptr);
    rewarded = std::exchange(shared_->rewarded, nullptr);
    rewardedInterstitial = std::exchange(shared_->rewardedInterstitial, nullptr);
    appOpen = std::exchange(shared_->appOpen, nullptr);
    banner = std::exchange(shared_->banner, nullptr);
  }
  // Destroyed after the lock is released, from the local pointers taken above.
  Release(interstitial);
  Release(rewarded);
  Release(rewardedInterstitial);
  Release(appOpen);
  if (banner) banner->Destroy();
}

void ADMob::HashState(engine::StateHasher& h) const {
  h.Add(isADShowing);
  h.Add(FlagInterstitial);
  h.Add(elapsedTime);
  // Only the presence of each ad is hashed, not its content. The retry counts come from an ordered
  // map, so equal states add them in the same order.
  std::lock_guard lock(shared_->mutex);
  h.Add(shared_->interstitial != nullptr);
  h.Add(shared_->rewarded != nullptr);
  h.Add(shared_->rewardedInterstitial != nullptr);
  h.Add(shared_->appOpen != nullptr);
  h.Add(shared_->banner != nullptr);
  for (const auto& [type, count] : shared_->retryCount) {
    h.Add(static_cast<int>(type));
    h.Add(count);
  }
}

// --- rewarded ----------------------------------------------------------------------------------

void ADMob::AddMethodOnRewardAdComplete(ADCompleteDelegate newMethod) {
  // One callback is held at a time: a new registration replaces the earlier one.
  OnRewardAdComplete = ADCompleteDelegate();
  OnRewardAdComplete = std::move(newMethod);
}

void ADMob::AddMethodOnRewardedInterstitialAdComplete(ADCompleteDelegate newMethod) {
  OnRewardedInterstitialAdComplete = ADCompleteDelegate();
  OnRewardedInterstitialAdComplete = std::move(newMethod);
}

bool ADMob::IsRewardedAdLoaded() const {
  auto ad = shared_->Get(&Shared::rewarded);
  // A kept ad may still refuse to show, so a filled slot alone is not enough.
  return ad && ad->CanShowAd();
}

void ADMob::ShowRewardedAd() {
  auto ad = shared_->Get(&Shared::rewarded);
  if (!ad || !ad->CanShowAd()) {
    StartCoroutine(ShowLoadFailedPanel());
    // The caller hears of the failure at once, within this call, while the endings of a shown ad
    // arrive later through the queue.
    OnRewardedAdEndedWithoutReward.Invoke();
    // The player wants one: a rewarded ad that had given up tries again.
    ReloadGivenUp();
    return;
  }
  isADShowing = true;
  // The reward arrives before the close; a close (or a failed open) with none earned is told
  // on the main thread. The ad is single-use, so these handlers go with it.
  auto earned = std::make_shared<std::atomic<bool>>(false);
  auto endedWithout = [weak = std::weak_ptr<Shared>(shared_), earned] {
    if (earned->load()) return;
    if (auto s = weak.lock()) s->Post([](ADMob& m) { m.OnRewardedAdEndedWithoutReward.Invoke(); });
  };
  // Added before Show, so even an immediate failure to open is reported. The handlers from
  // Subscribe stay in place and ask for the next ad.
  ad->OnAdFullScreenContentClosed.Add(endedWithout);
  ad->OnAdFullScreenContentFailed.Add([endedWithout](const platform::AdError&) { endedWithout(); });
  ad->Show([weak = std::weak_ptr<Shared>(shared_), earned](const platform::Reward&) {
    // Set directly here and not in the posted step: a close that follows at once must already see
    // it, or the player would be told that no reward was earned.
    earned->store(true);
    if (auto s = weak.lock()) s->Post([](ADMob& m) { m.StartCoroutine(m.RewardCompleteRoutine(false)); });
  });
}

void ADMob::ShowRewardedInterstitialAd() {
  auto ad = shared_->Get(&Shared::rewardedInterstitial);
  if (!ad || !ad->CanShowAd()) {
    StartCoroutine(ShowLoadFailedPanel());
    return;
  }
  isADShowing = true;
  // This show also restarts the timed interstitial's interval, so the two do not follow each other
  // closely.
  if (ResetOnADShowed) {
    FlagInterstitial = false;
    elapsedTime = 0.0f;
  }
  ad->Show([weak = std::weak_ptr<Shared>(shared_)](const platform::Reward&) {
    if (auto s = weak.lock()) s->Post([](ADMob& m) { m.StartCoroutine(m.RewardCompleteRoutine(true)); });
  });
}

engine::Routine ADMob::RewardCompleteRoutine(bool interstitialSlot) {
  // The callback runs a frame later, outside the queue step that started this routine.
  co_await engine::NextFrame{};
  ADCompleteDelegate& slot = interstitialSlot ? OnRewardedInterstitialAdComplete : OnRewardAdComplete;
  // Emptied before the call, so a callback that registers the next one keeps it.
  ADCompleteDelegate callback = std::move(slot);
  slot = ADCompleteDelegate();
  // A delegate whose target was destroyed while the ad played does nothing here.
  if (callback) callback();
}

engine::Routine ADMob::ShowLoadFailedPanel() {
  if (!_loadFailedPanel) {
    // Never made, or destroyed with an earlier scene.
    _loadFailedPanel = world().Instantiate(world().resources.Load(kLoadFailedPanelName));
  }
  if (engine::GameObject* panel = _loadFailedPanel.get()) panel->SetActive(true);
  co_await YieldInstructionCache::WaitForSeconds(kLoadFailedPanelSeconds);
  // Looked up again because the panel may have been destroyed with its scene during the wait.
  if (engine::GameObject* panel = _loadFailedPanel.get()) panel->SetActive(false);
}

// --- interstitial and app open -----------------------------------------------------------------

void ADMob::ShowInterstitialAd() {
  auto ad = shared_->Get(&Shared::interstitial);
  // In timed mode a loaded ad is not enough; the interval must have run out too. With the timer
  // off the flag is ignored.
  if (!ad || !ad->CanShowAd() || (EnableTimedInterstitalAds && !FlagInterstitial)) {
    Debug::LogError("Interstitial ad is not ready yet.");
    return;
  }
  if (ResetOnADShowed) {
    FlagInterstitial = false;
    elapsedTime = 0.0f;
  }
  isADShowing = true;
  Debug::Log("Showing interstitial ad.");
  ad->Show();
}

bool ADMob::CanShowAppOpenAd() const {
  auto ad = shared_->Get(&Shared::appOpen);
  return ad && ad->CanShowAd();
}

void ADMob::ShowAppOpenAd() {
  auto ad = shared_->Get(&Shared::appOpen);
  // With no ad ready this returns quietly and leaves isADShowing alone, so the next resume tries
  // again.
  if (!ad || !ad->CanShowAd()) return;
  Debug::Log("Showing app open ad.");
  isADShowing = true;
  ad->Show();
}

// --- banner ------------------------------------------------------------------------------------

void ADMob::LoadBannerAd() {
  shared_->Post([](ADMob& m) { m.LoadBannerNow(); });
}

void ADMob::LoadBannerNow() {
  // An existing view is reused and just loads a new ad. The slot is read again afterwards because
  // creation can fail for lack of a client or a view.
  if (!shared_->Get(&Shared::banner)) CreateBannerView();
  auto banner = shared_->Get(&Shared::banner);
  if (!banner) return;
  const platform::AdRequest request;
  Debug::Log("Loading banner ad.");
  banner->LoadAd(request);
}

void ADMob::CreateBannerView() {
  Debug::Log("Creating banner view");
  // Removes the old view first, so a replacement never leaves two banners alive.
  if (auto old = shared_->Take(&Shared::banner)) old->Destroy();
  platform::AdClient* client = Client();
  if (!client) return;
  std::shared_ptr<platform::BannerView> banner = client->CreateBannerView(
      UnitId(bannerId, platform::test_ad_units::kBanner), platform::AdSize::Banner(), platform::AdPosition::Bottom);
  if (!banner) {
    Debug::LogError("ADMob: the ad client made no banner view");
    return;
  }
  // The banner stores this handler, so an owning pointer inside it would form a cycle and the view
  // would never be freed.
  std::weak_ptr<platform::BannerView> weakBanner = banner;
  banner->OnBannerAdLoaded.Add([weakBanner] {
    auto b = weakBanner.lock();
    Debug::Log(fmt::format("Banner view loaded an ad with response : {}", b ? b->GetResponseInfo() : ""));
  });
  banner->OnBannerAdLoadFailed.Add([](const platform::AdError& error) {
    Debug::LogError(WithError("Banner view failed to load an ad with error : ", &error));
  });
  banner->OnAdPaid.Add([](const platform::AdValue& value) {
    Debug::Log(fmt::format("Banner view paid {0} {1}.", value.valueMicros, value.currencyCode));
  });
  banner->OnAdImpressionRecorded.Add([] { Debug::Log("Banner view recorded an impression."); });
  banner->OnAdClicked.Add([] { Debug::Log("Banner view was clicked."); });
  banner->OnAdFullScreenContentOpened.Add([] { Debug::Log("Banner view full screen content opened."); });
  banner->OnAdFullScreenContentClosed.Add([] { Debug::Log("Banner view full screen content closed."); });
  // Published last, when the handlers are attached, so the first LoadAd cannot miss an event.
  std::lock_guard lock(shared_->mutex);
  shared_->banner = std::move(banner);
}

void ADMob::ShowBanner() {
  auto banner = shared_->Get(&Shared::banner);
  if (!banner) return;
  Debug::Log("Showing banner view.");
  banner->Show();
}

void ADMob::HideBanner() {
  auto banner = shared_->Get(&Shared::banner);
  if (!banner) return;
  Debug::Log("Hiding banner view.");
  banner->Hide();
}

void ADMob::DestroyBanner() {
  // Leaves the slot empty, so the next LoadBannerNow creates a new view.
  auto banner = shared_->Take(&Shared::banner);
  if (!banner) return;
  Debug::Log("Destroying banner view.");
  banner->Destroy();
}

// --- loading and retries -----------------------------------------------------------------------

void ADMob::LoadInterstitialAd() {
  shared_->Post([](ADMob& m) { m.LoadNow(AdType::Interstitial); });
}
void ADMob::LoadRewardedAd() {
  shared_->Post([](ADMob& m) { m.LoadNow(AdType::Rewarded); });
}
void ADMob::LoadAppOpenAd() {
  shared_->Post([](ADMob& m) { m.LoadNow(AdType::AppOpen); });
}
void ADMob::LoadRewardedInterstitialAd() {
  // Runs at once on the caller's thread, unlike the three loads above, which wait for the next
  // drain of the queue.
  shared_->LoadRewardedInterstitial(UnitId(rewardedinterstitalId, platform::test_ad_units::kRewardedInterstitial));
}

// Must run on the main thread, as it reads the manager's ids. The old ad is released before the
// request, and even without a client, so the kind has nothing to show until OnLoaded keeps a new
// one.
void ADMob::LoadNow(AdType type) {
  platform::AdClient* client = Client();
  const platform::AdRequest request;
  switch (type) {
    case AdType::Interstitial:
      Release(shared_->Take(&Shared::interstitial));
      Debug::Log(kInterstitialTexts.loading);
      if (client)
        client->LoadInterstitial(UnitId(interId, platform::test_ad_units::kInterstitial), request,
                                 shared_->OnLoaded(&Shared::interstitial, kInterstitialTexts, type));
      break;
    case AdType::Rewarded:
      Release(shared_->Take(&Shared::rewarded));
      Debug::Log(kRewardedTexts.loading);
      if (client)
        client->LoadRewarded(UnitId(rewardedId, platform::test_ad_units::kRewarded), request,
                             shared_->OnLoaded(&Shared::rewarded, kRewardedTexts, type));
      break;
    case AdType::AppOpen:
      Release(shared_->Take(&Shared::appOpen));
      Debug::Log(kAppOpenTexts.loading);
      if (client)
        client->LoadAppOpen(UnitId(appopenId, platform::test_ad_units::kAppOpen), request,
                            shared_->OnLoaded(&Shared::appOpen, kAppOpenTexts, type));
      break;
    default:
      Debug::LogError(fmt::format("ADMob: unknown ad type {}; nothing is loaded", static_cast<int>(type)));
      break;
  }
}

void ADMob::RetryAfterFailure(AdType type) {
  int n = 0;
  {
    std::lock_guard lock(shared_->mutex);
    int& count = shared_->retryCount[type];
    // Past the limit the kind is marked as given up and no timer starts; ReloadGivenUp is what
    // picks it up again.
    if (count >= kMaxRetries) {
      givenUp_[static_cast<std::size_t>(type)] = true;
      return;
    }
    n = ++count;
  }
  // The base doubles with each retry, and the random part adds up to the same again. With r at 0.5
  // the first retry waits 1 + 0.5 = 1.5 seconds, the second 2 + 1 = 3 and the third 4 + 2 = 6.
  const double half = std::pow(2.0, n) * 0.5;
  // The manager's own generator: retries must not draw from (and shift) the game's random
  // sequence, and a seeded headless run must repeat exactly.
  const float r = retryRandom_.value();
  const float delay = static_cast<float>(half + half * r);
  StartCoroutine(RetryRoutine(type, delay));
}

engine::Routine ADMob::RetryRoutine(AdType type, float delay) {
  // Random durations would only fill the shared wait cache; this wait is used once.
  co_await engine::WaitForSeconds{delay};
  // Each case only posts the load; a further failure comes back to RetryAfterFailure with the
  // count already raised.
  switch (type) {
    case AdType::Rewarded: LoadRewardedAd(); break;
    case AdType::Interstitial: LoadInterstitialAd(); break;
    case AdType::AppOpen: LoadAppOpenAd(); break;
  }
}

void ADMob::ReloadGivenUp() {
  for (AdType type : {AdType::Rewarded, AdType::Interstitial, AdType::AppOpen}) {
    // Reads and clears the mark together, so a kind reloads once for each time it gave up. Kinds
    // still waiting on a retry timer are skipped and keep their count.
    if (!std::exchange(givenUp_[static_cast<std::size_t>(type)], false)) continue;
    {
      std::lock_guard lock(shared_->mutex);
      // Without this reset the first new failure would hit the limit again at once.
      shared_->retryCount[type] = 0;
    }
    switch (type) {
      case AdType::Rewarded: LoadRewardedAd(); break;
      case AdType::Interstitial: LoadInterstitialAd(); break;
      case AdType::AppOpen: LoadAppOpenAd(); break;
    }
  }
}

int ADMob::retryCount(AdType type) const {
  std::lock_guard lock(shared_->mutex);
  auto found = shared_->retryCount.find(type);
  // A kind that never failed has no entry and reports 0.
  return found == shared_->retryCount.end() ? 0 : found->second;
}

// --- helpers -----------------------------------------------------------------------------------

platform::AdClient* ADMob::Client() const {
  std::lock_guard lock(shared_->mutex);
  if (!shared_->client) {
    // Looks again while no client is known, so services that appear after Awake are still found.
    if (GameServices* services = GameServices::Find(world())) shared_->client = services->devices().ads;
  }
  if (!shared_->client) {
    Debug::LogError("ADMob: no ad client is attached to this world; the ad request is skipped");
    return nullptr;
  }
  // A plain pointer for immediate use; the shared state keeps the client alive.
  return shared_->client.get();
}

std::string ADMob::UnitId(const std::string& active, std::string_view test) const {
  // Test mode wins even over a configured id. Otherwise the configured id is used, and an empty
  // one falls back to the test unit with a warning.
  if (isTestAD) return std::string(test);
  if (active.empty()) {
    // No production id is ever built in: without a configured one the test unit serves.
    Debug::LogWarning(fmt::format("ADMob: no production ad unit id is configured; using the test unit {}", test));
    return std::string(test);
  }
  return active;
}

}  // namespace game
