/*
 * Asks the device services for one ad, banner, form or review card and logs what comes back.
 * StartShowcase builds a shared state, sends the request for the chosen item, then hands the state
 * to a frame system, which holds the lasting strong reference. The services' handlers hold weak
 * references, so an answer that comes after the world is gone does nothing. Logging, showing an ad
 * and launching the review card go through the main thread's queue; the consent calls continue
 * directly from their callback.
 */
#include "app/desk/service_showcase.h"

#include <fmt/format.h>

#include <memory>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/shell/game_services.h"
#include "platform/ads/test_ad_units.h"
#include "platform/consent/consent_status.h"
#include "platform/review/review_error_code.h"

namespace app::desk {

namespace {

// Must keep the order of ShowcaseItem: the parser casts an index in this table to the enum, and
// the missing-service message indexes back with the enum's value. A new item needs its name at the
// same position.
constexpr const char* kNames[] = {"interstitial", "rewarded",        "rewarded-interstitial", "app-open",
                                  "banner",       "consent",         "privacy-options",       "review"};

// What the showcase keeps alive. Handlers on the services' threads reach it through a weak
// reference and post their work to the main thread.
struct ShowcaseState : std::enable_shared_from_this<ShowcaseState> {
  explicit ShowcaseState(engine::MainThreadQueue& q, platform::Services s) : queue(q), services(std::move(s)) {}

  // Belongs to the world given to StartShowcase, so the state must not be used once that world is
  // gone.
  engine::MainThreadQueue& queue;
  platform::Services services;
  // Keeps a reference after the queued closure that showed the ad has finished; empty until Watch
  // runs.
  std::shared_ptr<platform::FullScreenAd> ad;
  std::shared_ptr<platform::BannerView> banner;
  // Kept here because the request is answered later and the launch goes through the same manager.
  std::unique_ptr<platform::ReviewManager> review;
  // Dropped before anything else goes: no handler runs once the state is being destroyed.
  std::vector<platform::Subscription> subscriptions;

  /// Logs `line` on the main thread.
  void Post(std::string line) {
    // The closure owns its text and captures nothing of the state, so it can still run after the
    // state is destroyed.
    queue.Enqueue([line = std::move(line)] { engine::Debug::Log("Showcase: " + line); });
  }

  // Keeps the loaded ad and subscribes to its events. The state owns the ad, so a strong reference
  // to the state in these handlers would keep both alive for good; they hold a weak one and copy
  // the name.
  template <class Ad>
  void Watch(const std::shared_ptr<Ad>& loaded) {
    ad = loaded;
    const std::string name(platform::AdKindName(loaded->kind()));
    // This is empty unless a shared_ptr owns the state, hence the make_shared in StartShowcase.
    auto self = weak_from_this();
    auto post = [self](std::string line) {
      if (auto s = self.lock()) s->Post(std::move(line));
    };
    subscriptions.push_back(loaded->OnAdFullScreenContentOpened.Subscribe([post, name] { post(name + " ad opened"); }));
    subscriptions.push_back(loaded->OnAdClicked.Subscribe([post, name] { post(name + " ad clicked"); }));
    // The value is logged as it comes, in millionths of the currency: 2500000 micros are 2.5
    // units.
    subscriptions.push_back(loaded->OnAdPaid.Subscribe([post, name](const platform::AdValue& v) {
      post(fmt::format("{} ad paid {} micros {}", name, v.valueMicros, v.currencyCode));
    }));
    subscriptions.push_back(
        loaded->OnAdFullScreenContentClosed.Subscribe([post, name] { post(name + " ad closed"); }));
    subscriptions.push_back(loaded->OnAdFullScreenContentFailed.Subscribe([post, name](const platform::AdError& e) {
      post(fmt::format("{} ad failed to open: {} {}", name, e.code, e.message));
    }));
  }
};

// Does no work per frame. It is a system only so that the world owns it, and through it the state.
class ShowcaseKeeper : public engine::FrameSystem {
 public:
  explicit ShowcaseKeeper(std::shared_ptr<ShowcaseState> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<ShowcaseState> state_;
};

// The load callback of a full-screen kind: shows the ad on the main thread once it is in.
template <class Ad>
platform::AdLoadCallback<Ad> ShowWhenLoaded(const std::shared_ptr<ShowcaseState>& state, std::string name) {
  return [weak = std::weak_ptr<ShowcaseState>(state), name](std::shared_ptr<Ad> ad, std::optional<platform::AdError> error) {
    auto s = weak.lock();
    if (!s) return;
    // A null ad is what marks a failure. The error may still be absent, and is then logged as code
    // 0 with an empty message.
    if (!ad) {
      s->Post(fmt::format("{} ad failed to load: {} {}", name, error ? error->code : 0, error ? error->message : ""));
      return;
    }
    // The closure shares ownership of the ad, so the ad lives until the main thread gets here. The
    // state is locked again because it may have gone while this waited in the queue.
    s->queue.Enqueue([weak, ad, name] {
      auto st = weak.lock();
      if (!st) return;
      engine::Debug::Log(fmt::format("Showcase: {} ad loaded; showing it", name));
      // Comes before Show so that the opened and failed handlers are in place when the ad starts.
      st->Watch(ad);
      // Chosen at compile time, because the two branches call Show with different arguments.
      if constexpr (std::is_same_v<Ad, platform::RewardedAd> || std::is_same_v<Ad, platform::RewardedInterstitialAd>) {
        ad->Show([weak, name](const platform::Reward& reward) {
          if (auto s2 = weak.lock()) s2->Post(fmt::format("{} ad earned the reward: {} {}", name, reward.amount, reward.type));
        });
      } else {
        ad->Show();
      }
    });
  };
}

// Updates the consent information first and shows a form only if that succeeds. StartShowcase has
// already checked that the consent service is there.
void ShowConsent(const std::shared_ptr<ShowcaseState>& state, bool privacyOptions) {
  platform::ConsentModule& consent = *state->services.consent;
  std::weak_ptr<ShowcaseState> weak = state;
  consent.RequestConsentInfoUpdate({}, [weak, privacyOptions](std::optional<platform::FormError> error) {
    auto s = weak.lock();
    if (!s) return;
    if (error) {
      s->Post(fmt::format("the consent information did not update: {}", error->message));
      return;
    }
    const auto done = [weak](std::optional<platform::FormError> formError) {
      auto s2 = weak.lock();
      if (!s2) return;
      const std::string status(platform::ConsentStatusName(s2->services.consent->GetConsentStatus()));
      s2->Post(formError ? fmt::format("the form failed: {}", formError->message)
                         : fmt::format("the form is done; consent status {}", status));
    };
    if (privacyOptions) s->services.consent->ShowPrivacyOptionsForm(done);
    else {
      // Only logs a hint and does not return: the load call below is made whatever the status is.
      if (s->services.consent->GetConsentStatus() != platform::ConsentStatus::Required)
        s->Post("this player needs no consent form (answered before, or outside a consent region); "
                "try privacy-options");
      s->services.consent->LoadAndShowConsentFormIfRequired(done);
    }
  });
}

// Works in two steps: the request yields an info object, which the launch then takes. The manager
// is stored before the request goes out, so it outlives this function.
void ShowReview(const std::shared_ptr<ShowcaseState>& state) {
  state->review = state->services.review->CreateReviewManager();
  std::weak_ptr<ShowcaseState> weak = state;
  state->review->RequestReviewFlow([weak](platform::ReviewErrorCode code, std::shared_ptr<platform::ReviewInfo> info) {
    auto s = weak.lock();
    if (!s) return;
    if (!info) {
      s->Post(fmt::format("the review request gave no card: {}", platform::ReviewErrorCodeName(code)));
      return;
    }
    // The manager belongs to the main thread: launch from there.
    s->queue.Enqueue([weak, info] {
      auto st = weak.lock();
      if (!st || !st->review) return;
      st->review->LaunchReviewFlow(info, [weak](platform::ReviewErrorCode launched) {
        if (auto s2 = weak.lock()) s2->Post(fmt::format("the review flow ended: {}", platform::ReviewErrorCodeName(launched)));
      });
    });
  });
}

}  // namespace

const std::vector<std::string>& ShowcaseItemNames() {
  static const std::vector<std::string> names(std::begin(kNames), std::end(kNames));
  return names;
}

// The match is exact and case-sensitive; an unknown or empty name gives nullopt. "consent" is
// found at index 5, which casts to ShowcaseItem::Consent.
std::optional<ShowcaseItem> ParseShowcaseItem(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) return static_cast<ShowcaseItem>(i);
  return std::nullopt;
}

// True means that the request was made, not that anything appeared: later failures reach the
// callbacks and are only logged.
bool StartShowcase(engine::World& world, ShowcaseItem item) {
  game::GameServices* services = game::GameServices::Find(world);
  if (!services) {
    engine::Debug::LogError("Showcase: the world has no device services");
    return false;
  }
  auto state = std::make_shared<ShowcaseState>(world.mainThread, services->devices());
  const platform::Services& d = state->services;
  // Relies on the enum listing the ad kinds first, from Interstitial (0) to Banner (4). An ad kind
  // added after Banner would miss the check for the ads service.
  const bool ad = item <= ShowcaseItem::Banner;
  if ((ad && !d.ads) || (item == ShowcaseItem::Review && !d.review) ||
      ((item == ShowcaseItem::Consent || item == ShowcaseItem::PrivacyOptions) && !d.consent)) {
    engine::Debug::LogError(fmt::format("Showcase: no service for {}", kNames[static_cast<int>(item)]));
    return false;
  }
  namespace units = platform::test_ad_units;
  const platform::AdRequest request;
  switch (item) {
    case ShowcaseItem::Interstitial:
      d.ads->LoadInterstitial(std::string(units::kInterstitial), request,
                              ShowWhenLoaded<platform::InterstitialAd>(state, "interstitial"));
      break;
    case ShowcaseItem::Rewarded:
      d.ads->LoadRewarded(std::string(units::kRewarded), request, ShowWhenLoaded<platform::RewardedAd>(state, "rewarded"));
      break;
    case ShowcaseItem::RewardedInterstitial:
      d.ads->LoadRewardedInterstitial(std::string(units::kRewardedInterstitial), request,
                                      ShowWhenLoaded<platform::RewardedInterstitialAd>(state, "rewarded interstitial"));
      break;
    case ShowcaseItem::AppOpen:
      d.ads->LoadAppOpen(std::string(units::kAppOpen), request, ShowWhenLoaded<platform::AppOpenAd>(state, "app open"));
      break;
    case ShowcaseItem::Banner: {
      state->banner = d.ads->CreateBannerView(std::string(units::kBanner), platform::AdSize::Banner(),
                                              platform::AdPosition::Bottom);
      std::weak_ptr<ShowcaseState> weak = state;
      state->subscriptions.push_back(state->banner->OnBannerAdLoaded.Subscribe([weak] {
        if (auto s = weak.lock()) s->Post("banner loaded");
      }));
      state->subscriptions.push_back(state->banner->OnBannerAdLoadFailed.Subscribe([weak](const platform::AdError& e) {
        if (auto s = weak.lock()) s->Post(fmt::format("banner failed to load: {} {}", e.code, e.message));
      }));
      // Called after both handlers are subscribed, so that neither result can arrive unheard.
      state->banner->LoadAd(request);
      break;
    }
    case ShowcaseItem::Consent: ShowConsent(state, false); break;
    case ShowcaseItem::PrivacyOptions: ShowConsent(state, true); break;
    case ShowcaseItem::Review: ShowReview(state); break;
  }
  // Without this the state would die on return and the weak handlers would find nothing. Until
  // here the local pointer keeps it alive, even for a callback that answers during the request.
  world.AddSystem<ShowcaseKeeper>(std::move(state));
  return true;
}

}  // namespace app::desk
