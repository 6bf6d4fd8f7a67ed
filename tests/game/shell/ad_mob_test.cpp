// The ad manager against the local ad network: synchronous (seeded, pumped on the game clock) for
// the protocol, threaded once to show that callbacks cross threads.
#include "game/shell/ad_mob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/world.h"
#include "game/content/ad_panels.h"
#include "game/shell/ad_unit_config.h"
#include "game/shell/game_services.h"
#include "platform/ads/local_ad_network.h"
#include "platform/ads/test_ad_units.h"
#include "tests/support/headless_world.h"

namespace game {
namespace {

using platform::AdNetworkKnobs;
using platform::LocalAdNetwork;

// Compared with whole log lines and counted by the tests, so a change of wording in the manager
// has to be made here too.
constexpr const char* kRewardedLoading = "Loading the rewarded ad.";
constexpr const char* kRewardedNoFill = "Rewarded ad failed to load an ad with error : No fill.";

// Counts its grants; the reward target of the protocol tests.
class Receiver : public engine::Behaviour {
 public:
  int grants = 0;
  std::thread::id grantedOn;
  // Stays -1 until a grant arrives while frameCounter is set; the threaded test leaves the counter
  // null and looks at the thread alone.
  int grantedAtFrame = -1;
  int* frameCounter = nullptr;
  void Grant() {
    ++grants;
    grantedOn = std::this_thread::get_id();
    if (frameCounter) grantedAtFrame = *frameCounter;
  }
};

class AdMobTest : public ::testing::Test {
 protected:
  // The two slots are static and outlive the world. A test that ends with a registration still
  // waiting, as the early-close test does, would otherwise pass it on to the next one.
  void SetUp() override {
    ADMob::OnRewardAdComplete = ADCompleteDelegate();
    ADMob::OnRewardedInterstitialAdComplete = ADCompleteDelegate();
  }

  /// A manager on a synchronous network; nothing has run yet.
  ADMob* Boot(AdNetworkKnobs knobs = {}, bool start = true) {
    // Devices and panel templates are in place before the manager is added, so it finds them from
    // its first moment. With start false no frame runs, which leaves the caller time to change
    // fields such as isTestAD.
    platform::AdNetworkOptions options;
    options.mode = platform::ServiceMode::Synchronous;
    options.knobs = knobs;
    // Each call makes a new network and overwrites both members; a test that boots twice in one
    // world must first destroy the old manager.
    network = std::make_shared<LocalAdNetwork>(options);
    platform::Services devices;
    devices.ads = network;
    GameServices::Attach(w.world()).set_devices(devices);
    content::RegisterAdTemplates(w.world());
    manager = w->CreateGameObject("ADMob")->AddComponent<ADMob>();
    if (start) Step(2);
    return manager;
  }

  /// One frame of the game, then the network's clock moved on by the same time (as the app does).
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      // The frame runs before the network moves, so whatever the network calls back in AdvanceTime
      // comes after this frame's updates and can be picked up in the next StepFrame at the
      // earliest.
      w.StepFrame();
      ++frame;
      network->AdvanceTime(w.frameTime());
    }
  }
  // Rounds up, so at least the asked time passes: 0.5 s with a frame of 0.03 s gives 17 frames. A
  // negative time runs no frame.
  void StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / w.frameTime()))); }
  template <class Pred>
  bool StepUntil(Pred done, int maxFrames = 2000) {
    // The condition is tested before each step, so one that already holds costs no frame. It is
    // evaluated once more for the result and must bear being called repeatedly.
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  void SetFill(double fill) {
    // set_knobs takes the full set, so the current knobs are read first and the others keep their
    // values.
    AdNetworkKnobs k = network->knobs();
    k.fillRate = fill;
    network->set_knobs(k);
  }
  Receiver* MakeReceiver(const char* name = "Receiver") {
    auto* r = w->CreateGameObject(name)->AddComponent<Receiver>();
    r->frameCounter = &frame;
    return r;
  }
  int CountPrefix(std::string_view prefix) const {
    int n = 0;
    // rfind with position 0 can match only at the start of the line, which makes it a starts-with
    // test without searching the rest.
    for (const std::string& line : w.log().Lines()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  bool AnyErrors() const {
    for (const auto& record : w.log().Records())
      if (record.level == engine::LogLevel::Error) return true;
    return false;
  }

  testing_support::HeadlessWorld w;
  // Shared with the services given to the world; the fixture keeps its own reference to turn knobs
  // and move the clock.
  std::shared_ptr<LocalAdNetwork> network;
  // Owned by the world through its game object, so it dangles once that object is destroyed.
  ADMob* manager = nullptr;
  int frame = 0;
};

TEST_F(AdMobTest, StartUpLoadsBannerAppOpenInterstitialAndRewardedInThatOrder) {
  Boot();
  // The rewarded ad is the last of the four loads, so waiting for it covers the others as well.
  ASSERT_TRUE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }));
  std::vector<std::string> loads;
  for (const std::string& line : w.log().Lines())
    if (line == "Loading banner ad." || line.rfind("Loading the ", 0) == 0) loads.push_back(line);
  // Comparing the whole list checks the order and also that no kind was loaded twice.
  EXPECT_EQ(loads, (std::vector<std::string>{"Loading banner ad.", "Loading the app open ad.",
                                             "Loading the interstitial ad.", kRewardedLoading}));
  EXPECT_TRUE(manager->CanShowAppOpenAd());
  EXPECT_TRUE(w.log().Contains("Creating banner view"));
  ASSERT_EQ(network->Banners().size(), 1u);
  EXPECT_EQ(network->Banners()[0].adUnitId, platform::test_ad_units::kBanner);
  EXPECT_EQ(network->Banners()[0].position, platform::AdPosition::Bottom);
  EXPECT_TRUE(w.log().ContainsFragment("Rewarded ad loaded with response : "));
  EXPECT_FALSE(w.log().ContainsFragment("Rewarded interstitial"));  // not loaded at start-up

  manager->HideBanner();
  EXPECT_FALSE(network->Banners()[0].visible);
  manager->DestroyBanner();
  EXPECT_TRUE(network->Banners().empty());
  // Empties the log so that the check below sees only what this ShowBanner call writes.
  w.log().Clear();
  manager->ShowBanner();  // nothing left to show
  EXPECT_FALSE(w.log().Contains("Showing banner view."));
}

TEST_F(AdMobTest, OnlyTheLatestRegistrationRunsOnceOnTheMainThreadAFrameAfterTheReward) {
  Boot();
  ASSERT_TRUE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }));
  Receiver* first = MakeReceiver("First");
  Receiver* second = MakeReceiver("Second");
  manager->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(first, &Receiver::Grant));
  // There is one slot, not a list: this registration replaces the first, whose receiver must end
  // with no grants.
  manager->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(second, &Receiver::Grant));

  manager->ShowRewardedAd();
  EXPECT_TRUE(manager->isADShowing);
  // The synchronous viewer watches to the end on the next pump: reward, then closed.
  const int shownAt = frame;
  ASSERT_TRUE(StepUntil([&] { return w.log().Contains("Rewarded ad full screen content closed."); }));
  const int rewardedAt = frame;
  // The wait above ends right after the AdvanceTime that brought reward and closing, with no
  // StepFrame since, so a grant here could only have run inside the network's callback.
  EXPECT_EQ(second->grants, 0) << "the callback must not run inside the network's callback";
  ASSERT_TRUE(StepUntil([&] { return second->grants > 0; }, 10));
  // frame goes up only after StepFrame, so a grant in the very next frame would still record
  // rewardedAt. The strict comparison therefore asks for one more frame between reward and grant.
  EXPECT_GT(second->grantedAtFrame, rewardedAt);
  EXPECT_GE(rewardedAt, shownAt);
  EXPECT_EQ(second->grantedOn, std::this_thread::get_id());
  EXPECT_EQ(first->grants, 0);
  // The slot is emptied by the grant, which is what keeps the second ad below from paying out
  // again.
  EXPECT_FALSE(static_cast<bool>(ADMob::OnRewardAdComplete));

  // The next ad, with nothing registered again, grants nothing more.
  ASSERT_TRUE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }));
  // One load from start-up and one that followed the closing of the first ad.
  EXPECT_EQ(w.log().Count(kRewardedLoading), 2);
  manager->ShowRewardedAd();
  StepSeconds(0.5);
  EXPECT_EQ(second->grants, 1);
  EXPECT_FALSE(AnyErrors());
}

TEST_F(AdMobTest, WithoutAnAdThePanelShowsForTwoSecondsAndTheRegistrationWaitsForTheNextAd) {
  AdNetworkKnobs knobs;
  knobs.fillRate = 0.0;
  Boot(knobs);
  // Waits for the first load to fail, so the show below certainly has no ad at hand.
  ASSERT_TRUE(StepUntil([&] { return w.log().Contains(kRewardedNoFill); }));
  Receiver* receiver = MakeReceiver();
  manager->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(receiver, &Receiver::Grant));

  manager->ShowRewardedAd();
  engine::GameObject* panel = manager->loadFailedPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "AD_LoadFailed");
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(manager->isADShowing);
  // The two waits close in on the two seconds: still visible after about 1.9 s, gone after about
  // 2.1 s.
  StepSeconds(1.9);
  EXPECT_TRUE(panel->activeSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(receiver->grants, 0);

  SetFill(1.0);
  // Loads by hand instead of waiting for the manager's own retry, whose delay is random.
  manager->LoadRewardedAd();
  ASSERT_TRUE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }));
  manager->ShowRewardedAd();
  ASSERT_TRUE(StepUntil([&] { return receiver->grants > 0; }, 30));
  StepSeconds(0.5);
  // The registration made before the failed showing is paid once by this ad; the failed one
  // neither used it up nor doubled it.
  EXPECT_EQ(receiver->grants, 1);
}

TEST_F(AdMobTest, ThePanelIsMadeAnewAfterASceneChangeWhileTheManagerPersists) {
  AdNetworkKnobs knobs;
  knobs.fillRate = 0.0;
  Boot(knobs);
  w->sceneManager.Register({"Next", 1, [](engine::World& world) { world.CreateGameObject("Ground"); }, {}});
  manager->ShowRewardedInterstitialAd();  // never loaded: the panel as well
  engine::GameObject* firstPanel = manager->loadFailedPanel();
  ASSERT_NE(firstPanel, nullptr);

  w->sceneManager.LoadScene("Next");
  Step(2);
  ASSERT_EQ(ADMob::Instance(), manager);
  // The panel belonged to the old scene and went with it. The manager persists, so its accessor
  // has to report null here and not a stale pointer.
  EXPECT_EQ(manager->loadFailedPanel(), nullptr);
  manager->ShowRewardedAd();
  // The next showing without an ad builds a new panel in the current scene.
  ASSERT_NE(manager->loadFailedPanel(), nullptr);
  EXPECT_TRUE(manager->loadFailedPanel()->activeSelf());
}

TEST_F(AdMobTest, ClosingEarlyGrantsNothingKeepsTheRegistrationAndLoadsTheNextAd) {
  AdNetworkKnobs knobs;
  // This viewer closes the ad before the reward is earned.
  knobs.viewer = platform::ViewerBehaviour::Close;
  Boot(knobs);
  ASSERT_TRUE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }));
  Receiver* receiver = MakeReceiver();
  manager->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(receiver, &Receiver::Grant));

  manager->ShowRewardedAd();
  // A second load line shows that closing started the reload, though no reward came.
  ASSERT_TRUE(StepUntil([&] { return w.log().Count(kRewardedLoading) == 2; }, 30));
  ASSERT_TRUE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }));
  // Leaves time for a late grant to turn up before the count is checked.
  StepSeconds(0.5);
  EXPECT_EQ(receiver->grants, 0);
  // The registration stays in the slot for the next ad, just as when no ad was loaded.
  EXPECT_TRUE(static_cast<bool>(ADMob::OnRewardAdComplete));
}

// A screen that put itself away for a rewarded ad hears when the ad ends with no reward: none
// loaded, or closed early. A watched ad does not raise it.
TEST_F(AdMobTest, ARewardedAdThatEndsWithoutARewardIsToldOnTheMainThread) {
  struct Case {
    double fill;
    platform::ViewerBehaviour viewer;
    int endedWithout;
  };
  // Watched to the end raises nothing, closed early raises it once, and no fill raises it once.
  for (const Case c : {Case{1.0, platform::ViewerBehaviour::Watch, 0}, Case{1.0, platform::ViewerBehaviour::Close, 1},
                       Case{0.0, platform::ViewerBehaviour::Watch, 1}}) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill << ", closes early " << (c.viewer != platform::ViewerBehaviour::Watch));
    AdNetworkKnobs knobs;
    knobs.fillRate = c.fill;
    knobs.viewer = c.viewer;
    Boot(knobs);
    // With no fill a loaded ad never comes, so that case goes straight to the showing.
    if (c.fill > 0) {
      ASSERT_TRUE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }));
    }
    int endedWithout = 0;
    std::thread::id heardOn;
    // The handler refers to locals of this loop pass, so the manager has to be gone before the
    // pass ends.
    manager->OnRewardedAdEndedWithoutReward.Add([&] {
      ++endedWithout;
      heardOn = std::this_thread::get_id();
    });
    manager->ShowRewardedAd();
    StepSeconds(1.0);
    EXPECT_EQ(endedWithout, c.endedWithout);
    // heardOn is set only by the handler; in the watched case it names no thread and cannot be
    // compared.
    if (endedWithout) {
      EXPECT_EQ(heardOn, std::this_thread::get_id());
    }
    // A manager still alive at the next Boot would make the new one a duplicate, which destroys
    // itself. The step lets the destruction finish first.
    w->Destroy(&manager->gameObject());
    Step(1);
  }
}

TEST_F(AdMobTest, RewardedInterstitialsFollowTheSameProtocolAndRestartTheTimer) {
  Boot();
  manager->ResetOnADShowed = true;
  // This kind is not part of the start-up loads, so it has to be asked for.
  manager->LoadRewardedInterstitialAd();
  ASSERT_TRUE(StepUntil([&] { return CountPrefix("Rewarded interstitial ad loaded with response : ") == 1; }));
  EXPECT_TRUE(w.log().ContainsFragment(ADMob::kRewardedInterstitialKeyword)) << "the request carries its keyword";
  // Passes the twenty-second mark, so the flag is up and the showing below has something to reset.
  StepSeconds(21.0);
  ASSERT_TRUE(manager->FlagInterstitial);
  Receiver* rewarded = MakeReceiver("Rewarded");
  Receiver* interstitial = MakeReceiver("Interstitial");
  // Both slots are filled to show that they are separate: this ad pays the interstitial receiver
  // and leaves the rewarded registration waiting.
  manager->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(rewarded, &Receiver::Grant));
  manager->AddMethodOnRewardedInterstitialAdComplete(ADCompleteDelegate::Member(interstitial, &Receiver::Grant));

  manager->ShowRewardedInterstitialAd();
  EXPECT_TRUE(manager->isADShowing);
  EXPECT_FALSE(manager->FlagInterstitial);
  // No frame runs between the showing and this check, so the timer is exactly zero.
  EXPECT_EQ(manager->elapsedTime, 0.0f);
  ASSERT_TRUE(StepUntil([&] { return interstitial->grants > 0; }, 30));
  EXPECT_EQ(rewarded->grants, 0);
  EXPECT_TRUE(static_cast<bool>(ADMob::OnRewardAdComplete));
  // Closing it loads the next one.
  ASSERT_TRUE(StepUntil([&] { return CountPrefix("Rewarded interstitial ad loaded with response : ") == 2; }));
}

TEST_F(AdMobTest, AnAdThatFailsToOpenIsLoggedAndReloaded) {
  Boot();
  ASSERT_TRUE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }));
  AdNetworkKnobs k = network->knobs();
  // Changed only after the ad has loaded, so loading works and it is the opening that fails.
  k.failToOpenChance = 1.0;
  network->set_knobs(k);
  Receiver* receiver = MakeReceiver();
  manager->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(receiver, &Receiver::Grant));
  manager->ShowRewardedAd();
  const char* failed = "Rewarded ad failed to open full screen content with error : ";
  // Only the prefix is matched, because the error text that follows comes from the network.
  ASSERT_TRUE(StepUntil([&] { return CountPrefix(failed) == 1; }, 30));
  // A failed opening leads to a reload just as a closing does.
  ASSERT_TRUE(StepUntil([&] { return w.log().Count(kRewardedLoading) == 2; }, 30));
  StepSeconds(0.5);
  EXPECT_EQ(receiver->grants, 0);
}

TEST_F(AdMobTest, FailedLoadsRetryWithGrowingDelaysThreeTimesAndASuccessResetsTheCount) {
  AdNetworkKnobs knobs;
  knobs.fillRate = 0.0;
  Boot(knobs);
  // Seconds from each failure to the next load attempt; the queue hops add a few frames.
  auto gapAfterFailure = [&](int failures) {
    // Failures are counted over the whole log, so the argument is the running total since start-up
    // and not the number in a row.
    EXPECT_TRUE(StepUntil([&] { return w.log().Count(kRewardedNoFill) == failures; }));
    const double failedAt = w->time.timeAsDouble();
    const int loads = w.log().Count(kRewardedLoading);
    // The limit of 720 frames is meant to outlast the longest retry delay; -1 tells the caller
    // that no load followed.
    if (!StepUntil([&] { return w.log().Count(kRewardedLoading) > loads; }, 60 * 12)) return -1.0;
    return w->time.timeAsDouble() - failedAt;
  };
  // Applied to the upper bounds only, since queue hops can make a retry later but never earlier.
  const double slack = 4 * w.frameTime();
  // The window doubles with each failure in a row: 1 to 2 s, then 2 to 4 s, then 4 to 8 s.
  const struct {
    double low, high;
  } expected[] = {{1, 2}, {2, 4}, {4, 8}};
  for (int i = 0; i < 3; ++i) {
    const double gap = gapAfterFailure(i + 1);
    EXPECT_GE(gap, expected[i].low) << "retry " << i + 1;
    EXPECT_LE(gap, expected[i].high + slack) << "retry " << i + 1;
    EXPECT_EQ(manager->retryCount(AdType::Rewarded), i + 1);
  }
  // The fourth failure is that of the third retry: one first load and three retries make the four
  // loads counted below.
  EXPECT_EQ(gapAfterFailure(4), -1.0) << "a fourth failure in a row is not retried";
  EXPECT_EQ(w.log().Count(kRewardedLoading), 4);
  // The count stops at 3; the last failure does not raise it further.
  EXPECT_EQ(manager->retryCount(AdType::Rewarded), 3);

  SetFill(1.0);
  manager->LoadRewardedAd();
  ASSERT_TRUE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }));
  EXPECT_EQ(manager->retryCount(AdType::Rewarded), 0);
  SetFill(0.0);
  // An ad is already loaded here, yet the call still starts a new load, which fails.
  manager->LoadRewardedAd();
  // The fifth failure in the log but the first since the success, so its delay is back in the 1 to
  // 2 s window.
  const double gap = gapAfterFailure(5);
  EXPECT_GE(gap, 1.0);
  EXPECT_LE(gap, 2.0 + slack);
}

TEST_F(AdMobTest, InterstitialsWaitForTheTwentySecondTimer) {
  Boot();
  // Subtracts the time Boot has already used, so the world clock stands near 19 s whatever
  // start-up took.
  StepSeconds(19.0 - w->time.timeAsDouble());
  manager->ShowInterstitialAd();
  EXPECT_TRUE(w.log().Contains(engine::LogLevel::Error, "Interstitial ad is not ready yet."));
  EXPECT_FALSE(w.log().Contains("Showing interstitial ad."));
  // The refused showing leaves the flag down and does not bring the timer forward.
  EXPECT_FALSE(manager->FlagInterstitial);

  StepSeconds(21.0 - w->time.timeAsDouble());
  manager->ShowInterstitialAd();
  EXPECT_TRUE(w.log().Contains("Showing interstitial ad."));
  EXPECT_TRUE(manager->isADShowing);
  // The second load line comes from closing the shown ad.
  ASSERT_TRUE(StepUntil([&] { return w.log().Count("Loading the interstitial ad.") == 2; }, 30));

  // With ResetOnADShowed every showing restarts the timer.
  ASSERT_TRUE(StepUntil([&] { return CountPrefix("Interstitial ad loaded with response : ") == 2; }));
  manager->ResetOnADShowed = true;
  manager->ShowInterstitialAd();
  // The second showing needed no new twenty-second wait, because the first, made without
  // ResetOnADShowed, left the flag up.
  EXPECT_EQ(w.log().Count("Showing interstitial ad."), 2);
  EXPECT_FALSE(manager->FlagInterstitial);
  EXPECT_EQ(manager->elapsedTime, 0.0f);
}

TEST_F(AdMobTest, ReturningFromAnInterstitialShowsNoAppOpenAdButThePlainResumeAfterDoes) {
  Boot();
  // Turns the twenty-second timer off, so the interstitial can be shown right after loading.
  manager->EnableTimedInterstitalAds = false;
  // Both have to be ready: the rewarded ad comes after the interstitial in the load order, and
  // without an app open ad the first resume would show none for the wrong reason.
  ASSERT_TRUE(StepUntil([&] { return manager->CanShowAppOpenAd() && manager->IsRewardedAdLoaded(); }));
  manager->ShowInterstitialAd();
  ASSERT_TRUE(w.log().Contains("Showing interstitial ad."));
  ASSERT_TRUE(StepUntil([&] { return w.log().Contains("Interstitial ad full screen content closed."); }, 30));

  // Stands for the pause and resume that a full-screen ad itself causes. The manager passes over
  // this one resume and uses up that exemption, so the second pair shows the ad.
  w->SetApplicationPaused(true);
  w->SetApplicationPaused(false);
  EXPECT_FALSE(w.log().Contains("Showing app open ad."));
  EXPECT_FALSE(manager->isADShowing);

  w->SetApplicationPaused(true);
  EXPECT_FALSE(w.log().Contains("Showing app open ad.")) << "pausing alone shows nothing";
  w->SetApplicationPaused(false);
  EXPECT_EQ(w.log().Count("Showing app open ad."), 1);
  EXPECT_TRUE(manager->isADShowing);
}

TEST_F(AdMobTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsAds) {
  Boot();
  ASSERT_TRUE(StepUntil([&] { return manager->IsRewardedAdLoaded() && manager->CanShowAppOpenAd(); }));
  // The scene's builder adds a manager of its own, as happens when a scene containing one is
  // loaded while the first persists.
  w->sceneManager.Register({"Stage", 1, [](engine::World& world) {
                              world.CreateGameObject("ADMob")->AddComponent<ADMob>();
                            }, {}});
  const int loadsBefore = w.log().Count(kRewardedLoading);
  w->sceneManager.LoadScene("Stage");
  Step(3);
  EXPECT_EQ(ADMob::Instance(), manager);
  EXPECT_EQ(w->FindObjectsOfType<ADMob>(true).size(), 1u);
  EXPECT_TRUE(manager->IsRewardedAdLoaded());
  EXPECT_TRUE(manager->CanShowAppOpenAd());
  StepSeconds(1.0);
  // An unchanged count shows that the duplicate started no rewarded load before it went.
  EXPECT_EQ(w.log().Count(kRewardedLoading), loadsBefore);
  EXPECT_EQ(network->Banners().size(), 1u);
}

TEST_F(AdMobTest, ARewardWhoseTargetLeftTheSceneIsSkipped) {
  Boot();
  ASSERT_TRUE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }));
  Receiver* receiver = MakeReceiver();
  int lambdaRuns = 0;
  manager->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(receiver, &Receiver::Grant));
  manager->ShowRewardedAd();
  // The network moves only in Step, so the receiver is gone before the reward arrives and the
  // delegate has to notice that its target is dead.
  w->DestroyImmediate(&receiver->gameObject());
  StepSeconds(0.5);
  EXPECT_FALSE(static_cast<bool>(ADMob::OnRewardAdComplete)) << "the reward still empties the slot";

  // The same for a bound callable.
  ASSERT_TRUE(StepUntil([&] { return manager->IsRewardedAdLoaded(); }));
  engine::GameObject* owner = w->CreateGameObject("Owner");
  // Bound ties a plain callable to an owner object: once the owner is destroyed the callable is
  // skipped, although the lambda itself could still run.
  manager->AddMethodOnRewardAdComplete(ADCompleteDelegate::Bound(owner, [&] { ++lambdaRuns; }));
  manager->ShowRewardedAd();
  w->DestroyImmediate(owner);
  StepSeconds(0.5);
  EXPECT_EQ(lambdaRuns, 0);
  EXPECT_FALSE(AnyErrors());
}

TEST_F(AdMobTest, ProductionIdsServeOnlyWhenConfiguredAndTestAdsAreOff) {
  // No frame has run yet, so isTestAD is off before the manager makes its first requests.
  Boot({}, false);
  manager->isTestAD = false;
  ASSERT_TRUE(StepUntil([&] { return !network->Banners().empty(); }));
  ASSERT_EQ(network->Banners().size(), 1u);
  // Without a configured id the manager falls back to the test unit and logs that it did.
  EXPECT_EQ(network->Banners()[0].adUnitId, platform::test_ad_units::kBanner) << "no id configured";
  EXPECT_TRUE(w.log().ContainsFragment("no production ad unit id is configured"));

  manager->bannerId = "ca-app-pub-1234567890123456/1234567890";
  manager->LoadBannerAd();
  manager->DestroyBanner();
  Step(1);
  // One banner with the new id: the old one is gone, and the load asked for before DestroyBanner
  // still went through.
  ASSERT_EQ(network->Banners().size(), 1u);
  EXPECT_EQ(network->Banners()[0].adUnitId, "ca-app-pub-1234567890123456/1234567890");
}

TEST(AdUnitConfigTest, ReadsWellFormedIdsAndIgnoresTheRest) {
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "ads_config_test.json";
  {
    std::ofstream out(file);
    // One value of each sort: a well-formed id, an empty one, one with too few digits, and a
    // number where a string belongs. Only the first survives; the rest read as empty and do not
    // stop the load.
    out << R"({"android": {"bannerId": "ca-app-pub-1234567890123456/1234567890",
                          "appOpenId": "", "interstitialId": "ca-app-pub-123/456", "rewardedId": 7}})";
  }
  // Created before the load so that it catches the messages written while the file is read.
  engine::LogCapture log;
  const AdUnitConfig config = AdUnitConfig::Load(file);
  EXPECT_EQ(config.androidBannerId, "ca-app-pub-1234567890123456/1234567890");
  EXPECT_EQ(config.androidAppOpenId, "");
  EXPECT_EQ(config.androidInterstitialId, "");
  EXPECT_EQ(config.androidRewardedId, "");
  EXPECT_TRUE(log.ContainsFragment("android.interstitialId \"ca-app-pub-123/456\" is not an ad unit id"));
  // The same path is loaded again below, now as a missing file, which gives empty ids and a
  // message instead of a failure.
  std::filesystem::remove(file);

  const AdUnitConfig missing = AdUnitConfig::Load(file);
  EXPECT_TRUE(missing.androidBannerId.empty());
  EXPECT_TRUE(log.ContainsFragment("no ad configuration"));

  // The shipped file carries no production id.
  const AdUnitConfig shipped = AdUnitConfig::LoadDefault();
  EXPECT_TRUE(shipped.androidBannerId.empty() && shipped.androidAppOpenId.empty() &&
              shipped.androidInterstitialId.empty() && shipped.androidRewardedId.empty());

  // In turn: empty, 15 digits instead of 16, a hyphen in place of the slash, a letter among the
  // digits, and a wrong prefix.
  for (const char* bad : {"", "ca-app-pub-123456789012345/1234567890", "ca-app-pub-1234567890123456-1234567890",
                          "ca-app-pub-123456789012345a/1234567890", "xx-app-pub-1234567890123456/1234567890"})
    EXPECT_FALSE(IsWellFormedAdUnitId(bad)) << bad;
}

// Records the thread each load callback arrives on, then passes it through.
class ThreadRecordingClient final : public platform::AdClient {
 public:
  explicit ThreadRecordingClient(std::shared_ptr<platform::AdClient> inner) : inner_(std::move(inner)) {}
  // Atomic because the network's thread writes these while the test's thread reads them.
  std::atomic<bool> calledOffMainThread{false};
  std::atomic<int> callbacks{0};

  void Initialize(std::function<void(const platform::InitializationStatus&)> done) override {
    // The callbacks hold a bare this, so the client has to outlive the network's pending work.
    inner_->Initialize([this, done](const platform::InitializationStatus& s) {
      Record();
      done(s);
    });
  }
  std::shared_ptr<platform::BannerView> CreateBannerView(const std::string& id, platform::AdSize size,
                                                         platform::AdPosition position) override {
    // Passed on unwrapped: there is no load callback here, so banner events are not counted.
    return inner_->CreateBannerView(id, size, position);
  }
  void LoadInterstitial(const std::string& id, const platform::AdRequest& r,
                        platform::AdLoadCallback<platform::InterstitialAd> cb) override {
    inner_->LoadInterstitial(id, r, Wrap(std::move(cb)));
  }
  void LoadRewarded(const std::string& id, const platform::AdRequest& r,
                    platform::AdLoadCallback<platform::RewardedAd> cb) override {
    inner_->LoadRewarded(id, r, Wrap(std::move(cb)));
  }
  void LoadRewardedInterstitial(const std::string& id, const platform::AdRequest& r,
                                platform::AdLoadCallback<platform::RewardedInterstitialAd> cb) override {
    inner_->LoadRewardedInterstitial(id, r, Wrap(std::move(cb)));
  }
  void LoadAppOpen(const std::string& id, const platform::AdRequest& r,
                   platform::AdLoadCallback<platform::AppOpenAd> cb) override {
    inner_->LoadAppOpen(id, r, Wrap(std::move(cb)));
  }

 private:
  void Record() {
    // Compared with the thread that built this object, so the client must be created on the thread
    // that steps the world.
    if (std::this_thread::get_id() != main_) calledOffMainThread = true;
    ++callbacks;
  }
  template <class Ad>
  platform::AdLoadCallback<Ad> Wrap(platform::AdLoadCallback<Ad> cb) {
    // Records first and hands on afterwards, so the count is already up when the manager hears of
    // the ad.
    return [this, cb = std::move(cb)](std::shared_ptr<Ad> ad, std::optional<platform::AdError> e) {
      Record();
      cb(std::move(ad), std::move(e));
    };
  }
  std::shared_ptr<platform::AdClient> inner_;
  const std::thread::id main_ = std::this_thread::get_id();
};

TEST(AdMobThreadedTest, NetworkCallbacksArriveOnAnotherThreadAndTheRewardRunsOnTheMainThread) {
  // This test runs without the fixture, so it clears the static slot itself.
  ADMob::OnRewardAdComplete = ADCompleteDelegate();
  testing_support::HeadlessWorld w;
  platform::AdNetworkOptions options;
  // The mode is left at its default and the network runs in real time, so the latencies are kept
  // short.
  options.knobs.loadLatencySeconds = 0.02;
  options.knobs.initLatencySeconds = 0.01;
  options.knobs.viewSeconds = 0.02;
  auto network = std::make_shared<LocalAdNetwork>(options);
  auto client = std::make_shared<ThreadRecordingClient>(network);
  platform::Services devices;
  devices.ads = client;
  GameServices::Attach(w.world()).set_devices(devices);
  content::RegisterAdTemplates(w.world());
  ADMob* manager = w->CreateGameObject("ADMob")->AddComponent<ADMob>();
  Receiver* receiver = w->CreateGameObject("Receiver")->AddComponent<Receiver>();

  auto stepUntil = [&](auto done) {
    // Frames alone do not move this network. The sleep gives its thread real time to deliver, and
    // 1000 rounds of 5 ms allow at least 5 s before giving up.
    for (int i = 0; i < 1000 && !done(); ++i) {
      w.StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  };
  ASSERT_TRUE(stepUntil([&] { return manager->IsRewardedAdLoaded(); }));
  manager->AddMethodOnRewardAdComplete(ADCompleteDelegate::Member(receiver, &Receiver::Grant));
  manager->ShowRewardedAd();
  ASSERT_TRUE(stepUntil([&] { return receiver->grants > 0; }));
  // Proves that callbacks really crossed threads; without it the check of grantedOn below would
  // say nothing about the hand-over.
  EXPECT_TRUE(client->calledOffMainThread);
  EXPECT_GE(client->callbacks, 2);  // the start-up and the rewarded load at least
  EXPECT_EQ(receiver->grantedOn, std::this_thread::get_id());
  EXPECT_EQ(receiver->grants, 1);
}

}  // namespace
}  // namespace game
