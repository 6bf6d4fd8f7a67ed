// The local service bundle: one set of options builds every service, and the offline flag
// reaches each of them.
#include <gtest/gtest.h>

#include <optional>

#include "platform/app_info/local_services.h"
#include "platform/ads/test_ad_units.h"
#include "tests/platform/services/service_test_support.h"

using namespace platform;
using service_test::QuietLog;
using service_test::ScratchFolder;

namespace {

// Builds the whole service bundle from one set of options and checks that those options, the
// offline flag above all, reach the services. Ads, consent and review are each asked once through
// their interfaces, and the answers are gathered in one Outcomes value. The same bundle is asked
// again after its reachability is overridden, so the two results can be compared. Callbacks run
// while the bundle's clock is advanced, which needs the synchronous mode.
struct Outcomes {
  std::optional<AdError> adError;
  bool adLoaded = false;
  // The outer optional tells whether the callback ran, and the inner one holds its error. A set
  // outer with an empty inner means that the update succeeded.
  std::optional<std::optional<FormError>> consent;
  std::optional<ReviewErrorCode> review;
};

// Asks each network-backed service once through the game-facing interfaces.
Outcomes AskEveryService(LocalServices& services) {
  Outcomes out;
  services.ads->LoadRewarded(std::string(test_ad_units::kRewarded), {},
                             [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
                               out.adLoaded = ad != nullptr;
                               out.adError = std::move(error);
                             });
  services.consent->RequestConsentInfoUpdate({}, [&](std::optional<FormError> error) { out.consent = error; });
  auto manager = services.review->CreateReviewManager();
  manager->RequestReviewFlow([&](ReviewErrorCode code, std::shared_ptr<ReviewInfo>) { out.review = code; });
  // The callbacks write into out by reference, so they must have run before it is returned. Five
  // seconds is well beyond the one second of ad latency used below.
  services.AdvanceTime(5.0);
  return out;
}

TEST(LocalServices, OneSetOfOptionsBuildsEveryServiceAndOfflineReachesEachOfThem) {
  QuietLog log;
  ScratchFolder folder;
  LocalServiceOptions options;
  options.mode = ServiceMode::Synchronous;
  options.dataFolder = folder.path();
  options.offline = true;
  // This and the consent knob are set so that the checks below can see them arrive in the
  // services.
  options.ads.loadLatencySeconds = 1.0;
  options.consent.inConsentRegion = false;
  LocalServices services = MakeLocalServices(options);
  ASSERT_TRUE(services.ads && services.consent && services.push && services.review && services.haptics &&
              services.reachability);
  // The interface pointer and the one under local are the same object, so a knob or override set
  // through local affects what the game sees.
  EXPECT_EQ(services.ads.get(), services.local.ads.get());
  EXPECT_EQ(services.local.ads->knobs().loadLatencySeconds, 1.0);
  EXPECT_EQ(services.local.consent->stateFile(), folder.path() / "consent.json");
  EXPECT_EQ(services.reachability->Current(), engine::NetworkReachability::NotReachable);

  const Outcomes offline = AskEveryService(services);
  EXPECT_FALSE(offline.adLoaded);
  ASSERT_TRUE(offline.adError);
  EXPECT_EQ(offline.adError->code, AdError::kNetworkError);
  // Both levels are needed: the callback has run, and it carried an error.
  ASSERT_TRUE(offline.consent && offline.consent->has_value());
  EXPECT_EQ((*offline.consent)->code, FormError::kNetworkError);
  EXPECT_EQ(offline.review, ReviewErrorCode::ErrorRequestingFlow);

  // The plug goes back in at run time.
  services.local.reachability->SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Nothing is rebuilt, so this succeeds only if the services look at reachability with each
  // request and do not keep the offline answer.
  const Outcomes online = AskEveryService(services);
  EXPECT_TRUE(online.adLoaded);
  ASSERT_TRUE(online.consent);
  EXPECT_FALSE(online.consent->has_value());
  // Follows from inConsentRegion being false in the options, now that an update has got through.
  EXPECT_EQ(services.consent->GetConsentStatus(), ConsentStatus::NotRequired);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "consent.json"));
  EXPECT_EQ(online.review, ReviewErrorCode::NoError);

  // The push client needs no network to start; its token comes from the seed.
  std::optional<DependencyStatus> status;
  // The callback refers to status, which is filled during the AdvanceTime that follows and not by
  // this call.
  services.push->CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
  services.AdvanceTime(1.0);
  EXPECT_EQ(status, DependencyStatus::Available);
  EXPECT_TRUE(services.local.push->token());
}

TEST(LocalServices, SynchronousServicesDoNotDependOnTheMachinesNetworkAndThreadedOnesAreNotPumped) {
  QuietLog log;
  ScratchFolder folder;
  LocalServiceOptions options;
  options.mode = ServiceMode::Synchronous;
  options.dataFolder = folder.path();
  // With no offline flag the synchronous bundle reports a local network on any machine, which
  // keeps tests repeatable.
  EXPECT_EQ(MakeLocalServices(options).reachability->Current(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);

  options.mode = ServiceMode::Threaded;
  LocalServices threaded = MakeLocalServices(options);
  // Threaded services run their own callbacks, so Pump runs nothing, returns 0 and logs why.
  EXPECT_EQ(threaded.Pump(), 0u);
  EXPECT_TRUE(log.capture().ContainsFragment("drive the synchronous mode only"));
}

}  // namespace
