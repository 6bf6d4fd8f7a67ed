// The local review service: request and launch, each failure, and a manager's lifetime.
#include <gtest/gtest.h>

#include <optional>

#include "platform/review/local_review_service.h"
#include "tests/platform/services/service_test_support.h"

using namespace platform;
using service_test::QuietLog;

namespace {

struct Requested {
  // Counts completions, so a test can tell one answer from none or several.
  int calls = 0;
  // Starts at NoError, so a request that never completes looks like a success by its code alone;
  // `calls` tells the two apart.
  ReviewErrorCode code = ReviewErrorCode::NoError;
  std::shared_ptr<ReviewInfo> info;
};

// Asks for a review info and returns what the completion reported. The completion writes into the
// local `r`, so it has to run before the return; advancing the service's clock by ten seconds
// gives it the time.
Requested Request(LocalReviewService& service, ReviewManager& manager) {
  Requested r;
  manager.RequestReviewFlow([&](ReviewErrorCode code, std::shared_ptr<ReviewInfo> info) {
    ++r.calls;
    r.code = code;
    r.info = std::move(info);
  });
  service.AdvanceTime(10.0);
  return r;
}

// Launches `info` and waits ten seconds of service time. An empty result means the flow did not
// complete in that time, which differs from completing with an error, so a card held up by a
// presenter would come back empty.
std::optional<ReviewErrorCode> Launch(LocalReviewService& service, ReviewManager& manager,
                                      std::shared_ptr<ReviewInfo> info) {
  std::optional<ReviewErrorCode> result;
  manager.LaunchReviewFlow(std::move(info), [&](ReviewErrorCode code) {
    EXPECT_FALSE(result) << "a launch completes once";
    result = code;
  });
  service.AdvanceTime(10.0);
  return result;
}

TEST(ReviewService, RequestAndLaunchFollowTheKnobs) {
  QuietLog log;
  struct Case {
    const char* name;
    // These three switches are copied into the knobs; the fields after them are the expected
    // outcome.
    bool requestFails, requestWithoutInfo, launchFails;
    ReviewErrorCode request;
    bool info;
    // Compared only when the request yields an info, so in the "request fails" and "no info" rows
    // this value is a filler.
    ReviewErrorCode launch;
  };
  const Case cases[] = {
      {"success", false, false, false, ReviewErrorCode::NoError, true, ReviewErrorCode::NoError},
      {"request fails", true, false, false, ReviewErrorCode::ErrorRequestingFlow, false, ReviewErrorCode::NoError},
      {"no info", false, true, false, ReviewErrorCode::NoError, false, ReviewErrorCode::NoError},
      {"launch fails", false, false, true, ReviewErrorCode::NoError, true, ReviewErrorCode::ErrorLaunchingFlow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReviewKnobs knobs;
    knobs.requestFails = c.requestFails;
    knobs.requestWithoutInfo = c.requestWithoutInfo;
    knobs.launchFails = c.launchFails;
    // Each row gets its own service, so the count of completed flows starts afresh.
    LocalReviewService service({ServiceMode::Synchronous, knobs, nullptr});
    auto manager = service.CreateReviewManager();
    const Requested r = Request(service, *manager);
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.code, c.request);
    EXPECT_EQ(r.info != nullptr, c.info);
    // A request can report NoError and still bring no info, so the pointer decides whether there
    // is anything to launch.
    if (!r.info) continue;
    EXPECT_EQ(Launch(service, *manager, r.info), c.launch);
    // Only a successful launch counts as a completed flow: 1 for "success", 0 for "launch fails".
    EXPECT_EQ(service.flowsCompleted(), c.launch == ReviewErrorCode::NoError ? 1u : 0u);
  }
}

TEST(ReviewService, TheCardStaysUpForTheReviewTimeAndAnInfoLaunchesOnce) {
  QuietLog log;
  ReviewKnobs knobs;
  knobs.reviewSeconds = 3.0;
  LocalReviewService service({ServiceMode::Synchronous, knobs, nullptr});
  auto manager = service.CreateReviewManager();
  auto info = Request(service, *manager).info;
  ASSERT_TRUE(info);
  std::optional<ReviewErrorCode> done;
  // Launched directly, because the Launch helper would advance ten seconds and run past the
  // three-second review time checked here.
  manager->LaunchReviewFlow(info, [&](ReviewErrorCode code) { done = code; });
  EXPECT_TRUE(service.reviewOnScreen());
  service.AdvanceTime(2.9);
  EXPECT_FALSE(done);
  // 2.9 + 0.1 reaches the 3.0 seconds of `reviewSeconds`, and the card comes down with the
  // completion.
  service.AdvanceTime(0.1);
  EXPECT_EQ(done, ReviewErrorCode::NoError);
  EXPECT_FALSE(service.reviewOnScreen());

  // `info` was spent by the launch above, so using it again is refused.
  EXPECT_EQ(Launch(service, *manager, info), ReviewErrorCode::ErrorLaunchingFlow);
  EXPECT_EQ(Launch(service, *manager, nullptr), ReviewErrorCode::ErrorLaunchingFlow);
  LocalReviewService other({ServiceMode::Synchronous, {}, nullptr});
  // The temporary manager lives until the end of this full expression, which covers the time
  // advance inside Request. The request needs that, since a pending one goes unanswered once its
  // manager is gone.
  auto foreign = Request(other, *other.CreateReviewManager()).info;
  EXPECT_EQ(Launch(service, *manager, foreign), ReviewErrorCode::ErrorLaunchingFlow);
  // All three refusals return the same error code; the log text is what tells their reasons apart.
  EXPECT_TRUE(log.capture().ContainsFragment("launched already"));
  EXPECT_TRUE(log.capture().ContainsFragment("without a review info"));
  EXPECT_TRUE(log.capture().ContainsFragment("not issued by this service"));
}

TEST(ReviewService, AManagerAnswersWhileSomeoneHoldsItAndOfflineRequestsFail) {
  QuietLog log;
  LocalReviewService service({ServiceMode::Synchronous, {}, nullptr});
  int calls = 0;
  auto manager = service.CreateReviewManager();
  manager->RequestReviewFlow([&](ReviewErrorCode, std::shared_ptr<ReviewInfo>) { ++calls; });
  // Drops the last owner while the request is still pending; its completion must then never run,
  // however far time advances.
  manager.reset();
  service.AdvanceTime(10.0);
  EXPECT_EQ(calls, 0);

  // The game's one-shot review: the completions hold the manager, nothing else does.
  std::optional<ReviewErrorCode> launched;
  {
    std::shared_ptr<ReviewManager> oneShot = service.CreateReviewManager();
    // The completion's copy of `oneShot` keeps the manager alive after the block ends, and the
    // inner completion takes over that role while the card is up.
    oneShot->RequestReviewFlow([&, oneShot](ReviewErrorCode, std::shared_ptr<ReviewInfo> info) {
      oneShot->LaunchReviewFlow(info, [&, oneShot](ReviewErrorCode code) { launched = code; });
    });
  }
  // One advance carries both steps: the request's answer, then the launch it starts, up to its
  // completion.
  service.AdvanceTime(10.0);
  EXPECT_EQ(launched, ReviewErrorCode::NoError);

  // The callback returning false makes requests fail; the services above pass nullptr instead and
  // their requests go through.
  LocalReviewService offline({ServiceMode::Synchronous, {}, [] { return false; }});
  auto offlineManager = offline.CreateReviewManager();
  EXPECT_EQ(Request(offline, *offlineManager).code, ReviewErrorCode::ErrorRequestingFlow);
}

TEST(ReviewService, APresenterKeepsTheCardUpUntilThePlayerClosesIt) {
  QuietLog log;
  ReviewKnobs knobs;
  knobs.reviewSeconds = 1.0;
  LocalReviewService service({ServiceMode::Synchronous, knobs, nullptr});
  service.SetPresenterAttached(true);
  auto manager = service.CreateReviewManager();
  int completions = 0;
  std::optional<ReviewErrorCode> done;
  // Returns nothing because ASSERT_TRUE needs a void function; a failed assertion leaves only this
  // lambda, not the whole test.
  const auto launch = [&] {
    auto info = Request(service, *manager).info;
    ASSERT_TRUE(info);
    manager->LaunchReviewFlow(info, [&](ReviewErrorCode code) {
      ++completions;
      done = code;
    });
  };

  launch();
  service.AdvanceTime(30.0);  // long past the review time
  EXPECT_TRUE(service.reviewOnScreen());
  EXPECT_FALSE(done);
  // Ratings run from 1 to 5, so 0 and 6 are refused and the card stays up.
  EXPECT_FALSE(service.CloseReviewCard(0));
  EXPECT_FALSE(service.CloseReviewCard(6));
  EXPECT_TRUE(service.reviewOnScreen());
  EXPECT_TRUE(service.CloseReviewCard(4));
  EXPECT_TRUE(service.CloseReviewCard(2));  // a second press before the first lands changes nothing
  // The accepted press lands here: one completion, with the first rating, 4, kept over the later
  // 2.
  service.Pump();
  EXPECT_EQ(done, ReviewErrorCode::NoError);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(service.lastRating(), 4);
  EXPECT_FALSE(service.reviewOnScreen());
  EXPECT_FALSE(service.CloseReviewCard(std::nullopt));
  EXPECT_TRUE(log.capture().ContainsFragment("not 1 to 5"));
  EXPECT_TRUE(log.capture().ContainsFragment("no review card on screen"));

  // "Not now" completes the flow just the same and keeps the last rating.
  launch();
  EXPECT_TRUE(service.CloseReviewCard(std::nullopt));
  service.Pump();
  // `done` still holds NoError from the first flow, so the count is what proves a second
  // completion.
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(service.lastRating(), 4);

  // A presenter that lets go hands the card back to the review time.
  launch();
  service.AdvanceTime(5.0);
  EXPECT_TRUE(service.reviewOnScreen());
  service.SetPresenterAttached(false);
  // The five seconds spent under the presenter do not count: the one-second review time runs from
  // the release, so the card is still up at 0.9 and gone at 1.0.
  service.AdvanceTime(0.9);
  EXPECT_TRUE(service.reviewOnScreen());
  service.AdvanceTime(0.1);
  EXPECT_FALSE(service.reviewOnScreen());
  EXPECT_EQ(completions, 3);
  EXPECT_EQ(service.flowsCompleted(), 3u);
}

TEST(ReviewService, ACardLeftUpAtShutdownReleasesTheGamesCallback) {
  // Declared before the service and so destroyed after it, which keeps the service's teardown
  // quiet too.
  QuietLog log;
  auto service = std::make_unique<LocalReviewService>(ReviewOptions{ServiceMode::Synchronous, {}, nullptr});
  // With a presenter attached the card never times out, so the launch completion is still pending
  // when the service is destroyed.
  service->SetPresenterAttached(true);
  // Observes the manager without owning it, so expiry shows that the last completion holding it
  // was released.
  std::weak_ptr<ReviewManager> watch;
  {
    // The one-shot pattern: the completion holds the manager that holds the service's state.
    std::shared_ptr<ReviewManager> oneShot = service->CreateReviewManager();
    watch = oneShot;
    oneShot->RequestReviewFlow([oneShot](ReviewErrorCode, std::shared_ptr<ReviewInfo> info) {
      oneShot->LaunchReviewFlow(info, [oneShot](ReviewErrorCode) {});
    });
  }
  service->AdvanceTime(10.0);
  ASSERT_TRUE(service->reviewOnScreen());
  EXPECT_FALSE(watch.expired());
  // Destroying the service has to drop the pending completion; otherwise the manager, the state
  // and the callback would keep each other alive.
  service.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
