// The local ad network: loads, the shown-ad event sequence, the presenter, banners, and the
// worker thread's lifetime.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <thread>

#include "platform/ads/local_ad_network.h"
#include "platform/ads/test_ad_units.h"
#include "tests/platform/services/service_test_support.h"

using namespace platform;
using service_test::Journal;
using service_test::QuietLog;
using service_test::Record;
using Lines = std::vector<std::string>;

namespace {

const std::string kRewardedUnit(test_ad_units::kRewarded);
const std::string kInterstitialUnit(test_ad_units::kInterstitial);

// Collects the outcome of one load. The callback captures this object's address, so it must stay
// in place until the load has been answered. The counter exposes a callback that comes twice or
// not at all.
template <class Kind>
struct Loaded {
  std::shared_ptr<Kind> ad;
  std::optional<AdError> error;
  int calls = 0;
  AdLoadCallback<Kind> Callback() {
    return [this](std::shared_ptr<Kind> a, std::optional<AdError> e) {
      ad = std::move(a);
      error = std::move(e);
      ++calls;
    };
  }
};

class SyncAds : public ::testing::Test {
 protected:
  // Synchronous mode leaves all delivery to the test's own Pump and AdvanceTime calls, and the
  // fixed seed makes the random rolls repeat from run to run.
  static AdNetworkOptions Options(AdNetworkKnobs knobs = {}, std::uint64_t seed = 7) {
    return AdNetworkOptions{ServiceMode::Synchronous, seed, std::move(knobs), nullptr};
  }
  std::shared_ptr<RewardedAd> LoadRewarded(LocalAdNetwork& network) {
    Loaded<RewardedAd> loaded;
    network.LoadRewarded(kRewardedUnit, {}, loaded.Callback());
    // Moves the clock for the whole network, so an ad already on screen also ages by the load
    // latency. The load must be answered here, since its callback points at the local above.
    network.AdvanceTime(network.knobs().loadLatencySeconds);
    EXPECT_TRUE(loaded.ad) << "the rewarded ad did not load";
    return loaded.ad;
  }
  /// Shows a rewarded ad and pumps until it is over; the reward appears in the journal.
  Lines ShowRewarded(LocalAdNetwork& network, RewardedAd& ad) {
    Journal journal;
    Record(ad, journal);
    // The callback refers to the local journal, so the ad has to be finished by the single Pump
    // below. The int cast keeps the amount a whole number in the text, as in "reward Reward 1".
    ad.Show([&journal](const Reward& r) { journal.Add("reward " + r.type + " " + std::to_string(int(r.amount))); });
    network.Pump();
    return journal.lines();
  }

  // As a fixture member it exists before the test body runs, so warnings raised while a network is
  // being constructed are captured too.
  QuietLog log;
};

TEST_F(SyncAds, EveryKindLoadsAfterItsLatencyAndNoFillGivesTheConfiguredError) {
  AdNetworkKnobs knobs;
  knobs.loadLatencySeconds = 0.5;
  LocalAdNetwork network(Options(knobs));
  Loaded<InterstitialAd> interstitial;
  Loaded<RewardedAd> rewarded;
  Loaded<RewardedInterstitialAd> rewardedInterstitial;
  Loaded<AppOpenAd> appOpen;
  network.LoadInterstitial(kInterstitialUnit, {}, interstitial.Callback());
  network.LoadRewarded(kRewardedUnit, {}, rewarded.Callback());
  network.LoadRewardedInterstitial(std::string(test_ad_units::kRewardedInterstitial),
                                   AdRequest().AddKeyword("casual-runner"), rewardedInterstitial.Callback());
  network.LoadAppOpen(std::string(test_ad_units::kAppOpen), {}, appOpen.Callback());

  // 0.49 s is just short of the 0.5 s latency and nothing may arrive; the next 0.01 s reaches it
  // exactly, which is already enough.
  network.AdvanceTime(0.49);
  EXPECT_EQ(interstitial.calls + rewarded.calls + rewardedInterstitial.calls + appOpen.calls, 0);
  network.AdvanceTime(0.01);
  ASSERT_TRUE(interstitial.ad && rewarded.ad && rewardedInterstitial.ad && appOpen.ad);
  // All four ads are present, so each callback ran at least once; a total of 4 then means exactly
  // once each.
  EXPECT_EQ(interstitial.calls + rewarded.calls + rewardedInterstitial.calls + appOpen.calls, 4);
  EXPECT_FALSE(interstitial.error || rewarded.error || rewardedInterstitial.error || appOpen.error);
  EXPECT_EQ(rewarded.ad->kind(), AdKind::Rewarded);
  EXPECT_EQ(appOpen.ad->kind(), AdKind::AppOpen);
  EXPECT_TRUE(rewarded.ad->CanShowAd());
  EXPECT_NE(rewarded.ad->GetResponseInfo().find(kRewardedUnit), std::string::npos);
  EXPECT_NE(rewardedInterstitial.ad->GetResponseInfo().find("casual-runner"), std::string::npos);

  // No fill: the knob's code and message, which may be empty.
  for (const std::string message : {"No ad to show.", ""}) {
    knobs.fillRate = 0.0;
    knobs.noFillCode = 9;
    knobs.noFillMessage = message;
    // Changed knobs apply to loads requested afterwards, so the same network that filled four
    // requests above now fills none.
    network.set_knobs(knobs);
    Loaded<RewardedAd> none;
    network.LoadRewarded(kRewardedUnit, {}, none.Callback());
    network.AdvanceTime(0.5);
    EXPECT_EQ(none.calls, 1);
    EXPECT_FALSE(none.ad);
    // The empty message has to come through as empty, not be replaced by some default text.
    EXPECT_EQ(none.error, (AdError{9, message}));
  }
}

TEST_F(SyncAds, AnEmptyUnitIdFailsAsAnInvalidRequestForEveryKind) {
  LocalAdNetwork network(Options());
  Loaded<InterstitialAd> interstitial;
  Loaded<RewardedAd> rewarded;
  Loaded<RewardedInterstitialAd> rewardedInterstitial;
  Loaded<AppOpenAd> appOpen;
  network.LoadInterstitial("", {}, interstitial.Callback());
  network.LoadRewarded("", {}, rewarded.Callback());
  network.LoadRewardedInterstitial("", {}, rewardedInterstitial.Callback());
  network.LoadAppOpen("", {}, appOpen.Callback());
  auto banner = network.CreateBannerView("", AdSize::Banner(), AdPosition::Bottom);
  std::optional<AdError> bannerError;
  // A banner has no load callback; its refusal comes through this event, which must be attached
  // before the pump that delivers it.
  banner->OnBannerAdLoadFailed.Add([&](const AdError& e) { bannerError = e; });
  banner->LoadAd({});
  EXPECT_EQ(rewarded.calls, 0) << "a refusal still arrives asynchronously";
  // The clock does not move here: a refused request is delivered by a plain pump without waiting
  // for the load latency.
  network.Pump();
  // Walks pointers to the five results so that one pair of checks covers the four full-screen
  // kinds and the banner.
  for (const std::optional<AdError>* error :
       {&interstitial.error, &rewarded.error, &rewardedInterstitial.error, &appOpen.error, &bannerError}) {
    ASSERT_TRUE(error->has_value());
    EXPECT_EQ((*error)->code, AdError::kInvalidRequest);
  }
  EXPECT_FALSE(interstitial.ad || rewarded.ad || rewardedInterstitial.ad || appOpen.ad);
}

TEST_F(SyncAds, FillRollsFollowTheSeed) {
  auto fills = [](std::uint64_t seed) {
    AdNetworkKnobs knobs;
    knobs.fillRate = 0.5;
    // A new network per call restarts the rolls from the seed, so the resulting pattern depends on
    // the seed alone.
    LocalAdNetwork network(Options(knobs, seed));
    std::string pattern;
    for (int i = 0; i < 200; ++i)
      network.LoadInterstitial(kInterstitialUnit, {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
        // Adds one character per answered load, in order of delivery, so two patterns match only
        // if each roll went the same way.
        pattern += ad ? 'x' : '.';
      });
    network.AdvanceTime(1.0);
    return pattern;
  };
  const std::string a = fills(11);
  EXPECT_EQ(a, fills(11));
  EXPECT_NE(a, fills(12));
  // With a rate of 0.5, about 100 of the 200 loads should fill. The standard deviation is about 7,
  // so 60 and 140 leave wide room while still catching a rate that is ignored.
  const auto filled = std::count(a.begin(), a.end(), 'x');
  EXPECT_GT(filled, 60);
  EXPECT_LT(filled, 140);
}

TEST_F(SyncAds, AWatchedRewardedAdRaisesItsEventsInOrderAndIsSingleUse) {
  LocalAdNetwork network(Options());
  auto ad = LoadRewarded(network);
  ASSERT_TRUE(ad);
  Journal journal;
  Record(*ad, journal);
  ad->Show([&journal](const Reward& r) { journal.Add("reward " + r.type + " " + std::to_string(int(r.amount))); });
  EXPECT_FALSE(ad->CanShowAd()) << "single use from the moment Show is called";
  EXPECT_TRUE(journal.lines().empty()) << "showing completes on the network's pump";
  network.Pump();
  // The reward comes before closed, so a game may rely on having it by the time its closed handler
  // runs.
  EXPECT_EQ(journal.lines(), (Lines{"opened", "impression", "paid 1000 USD", "reward Reward 1", "closed"}));

  // A second Show reports the reuse through the failed event and nothing else.
  ad->Show([&journal](const Reward&) { journal.Add("second reward"); });
  network.Pump();
  EXPECT_EQ(journal.lines().back(), "failed 4 The ad has already been shown.");
  // Five lines from the first showing plus one failure make 6, so the second reward callback did
  // not run.
  EXPECT_EQ(journal.size(), 6u);
}

// Closing early still counts as an impression but yields neither a paid event nor a reward. An ad
// that fails to open raises the failure alone, without opened or closed.
TEST_F(SyncAds, ViewerClosingEarlyOrAFailedOpenGrantsNothing) {
  struct Case {
    ViewerBehaviour viewer;
    double failToOpen;
    Lines expected;
  };
  const Case cases[] = {
      {ViewerBehaviour::Close, 0.0, {"opened", "impression", "closed"}},
      {ViewerBehaviour::Watch, 1.0, {"failed 0 The ad failed to open."}},
  };
  for (const Case& c : cases) {
    AdNetworkKnobs knobs;
    knobs.viewer = c.viewer;
    knobs.failToOpenChance = c.failToOpen;
    LocalAdNetwork network(Options(knobs));
    auto ad = LoadRewarded(network);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ShowRewarded(network, *ad), c.expected);
    // The ad is used up in both cases: even a failed open does not make it showable again.
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_FALSE(network.ShownAdState());
  }
}

TEST_F(SyncAds, AnInterstitialHasNoRewardAndOnlyOneAdHoldsTheScreen) {
  AdNetworkKnobs knobs;
  // A view of 3 seconds keeps the first ad on screen across the pumps below, which move no time,
  // so the second Show meets an occupied screen.
  knobs.viewSeconds = 3.0;
  LocalAdNetwork network(Options(knobs));
  Loaded<InterstitialAd> first, second;
  network.LoadInterstitial(kInterstitialUnit, {}, first.Callback());
  network.LoadInterstitial(kInterstitialUnit, {}, second.Callback());
  network.AdvanceTime(knobs.loadLatencySeconds);
  ASSERT_TRUE(first.ad && second.ad);
  Journal a, b;
  Record(*first.ad, a);
  Record(*second.ad, b);
  first.ad->Show();
  network.Pump();
  second.ad->Show();
  network.Pump();
  // The refusal goes to the second ad's own handlers; the first ad's journal later shows that its
  // sequence was not disturbed.
  EXPECT_EQ(b.lines(), (Lines{"failed 5 Another full-screen ad is already on screen."}));
  network.AdvanceTime(3.0);
  EXPECT_EQ(a.lines(), (Lines{"opened", "impression", "paid 1000 USD", "closed"}));
}

TEST_F(SyncAds, APresenterHoldsTheAdUntilItsCloseButtonDecides) {
  AdNetworkKnobs knobs;
  knobs.adSeconds = 5.0;
  knobs.closeButtonDelaySeconds = 2.0;
  LocalAdNetwork network(Options(knobs));
  // While a presenter is attached, an open ad waits for calls such as CloseShownAd instead of
  // being ended by the viewer knob.
  network.SetPresenterAttached(true);

  // Closed as soon as the button appears: early, so no reward.
  auto early = LoadRewarded(network);
  Journal journal;
  Record(*early, journal);
  early->Show([&journal](const Reward&) { journal.Add("reward"); });
  network.Pump();
  auto shown = network.ShownAdState();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->kind, AdKind::Rewarded);
  EXPECT_TRUE(shown->rewarded);
  // Pump opened the ad without moving the clock, so the whole 5 seconds are left and the 2-second
  // close delay has not begun to pass.
  EXPECT_DOUBLE_EQ(shown->secondsLeft, 5.0);
  EXPECT_FALSE(shown->canClose);
  EXPECT_FALSE(network.CloseShownAd()) << "no close button yet";
  // Far more than the 5 seconds of the ad: the countdown runs out, yet the ad stays up because
  // nobody has closed it.
  network.AdvanceTime(60.0);
  EXPECT_EQ(journal.lines(), (Lines{"opened", "impression"})) << "the viewer knob does not decide for a presenter";

  // Loading is allowed while another ad is showing; only the screen itself is exclusive.
  auto late = LoadRewarded(network);
  Journal lateJournal;
  Record(*late, lateJournal);
  // The first ad is still up: close it now (it ran its countdown during the minute above).
  EXPECT_TRUE(network.ShownAdState()->canClose);
  // The return value says at once whether the close was accepted; the events it causes wait for
  // the next pump.
  EXPECT_TRUE(network.CloseShownAd());
  network.Pump();
  // The countdown had run out before the close, so this counts as a full watch and brings the paid
  // event and the reward.
  EXPECT_EQ(journal.lines(), (Lines{"opened", "impression", "paid 1000 USD", "reward", "closed"}));

  late->Show([&lateJournal](const Reward&) { lateJournal.Add("reward"); });
  network.Pump();
  // Exactly the close delay: 5 - 2 = 3 seconds are left and the button has just appeared. Closing
  // now is early, so the journal gets neither paid nor reward.
  network.AdvanceTime(2.0);
  EXPECT_DOUBLE_EQ(network.ShownAdState()->secondsLeft, 3.0);
  EXPECT_TRUE(network.ClickShownAd());
  EXPECT_TRUE(network.CloseShownAd());
  network.Pump();
  EXPECT_EQ(lateJournal.lines(), (Lines{"opened", "impression", "clicked", "closed"}));
  EXPECT_FALSE(network.ShownAdState());
  EXPECT_FALSE(network.CloseShownAd());

  // Detaching with an ad on screen hands it back to the viewer knob.
  auto handedBack = LoadRewarded(network);
  Journal backJournal;
  Record(*handedBack, backJournal);
  handedBack->Show([&backJournal](const Reward&) { backJournal.Add("reward"); });
  network.Pump();
  // The knobs still hold the default viewer, which watches to the end, so the next pump completes
  // the ad with its reward.
  network.SetPresenterAttached(false);
  network.Pump();
  EXPECT_EQ(backJournal.lines(), (Lines{"opened", "impression", "paid 1000 USD", "reward", "closed"}));
}

TEST_F(SyncAds, ADestroyedAdRaisesNothingMore) {
  LocalAdNetwork network(Options());
  // The presenter keeps the ad on screen after the pump; otherwise it would run to its end before
  // the test could destroy it.
  network.SetPresenterAttached(true);
  auto ad = LoadRewarded(network);
  Journal journal;
  Record(*ad, journal);
  ad->Show([&journal](const Reward&) { journal.Add("reward"); });
  network.Pump();
  ASSERT_TRUE(network.ShownAdState());
  ad->Destroy();
  // Takes effect at once, without a pump in between.
  EXPECT_FALSE(network.ShownAdState()) << "destroying a showing ad takes it off the screen";
  EXPECT_FALSE(network.WatchShownAdToEnd());
  // Gives anything still queued for the ad time to surface; the journal must stay at the two lines
  // from before the destruction.
  network.AdvanceTime(10.0);
  EXPECT_EQ(journal.lines(), (Lines{"opened", "impression"}));
  EXPECT_FALSE(ad->CanShowAd());
  ad->Show([&journal](const Reward&) { journal.Add("reward"); });
  network.Pump();
  // Unlike a second Show on a used ad, Show on a destroyed one raises no failed event. It leaves
  // just a log message, so the count stays at 2.
  EXPECT_EQ(journal.size(), 2u);
  EXPECT_TRUE(log.capture().ContainsFragment("Show on the destroyed rewarded ad"));

  // The game destroys an ad from its own closed handler, then loads the next one.
  network.SetPresenterAttached(false);
  auto next = LoadRewarded(network);
  bool closed = false;
  // The handler destroys the ad while that ad is raising the event. The next pointer still owns
  // the object, so it outlives the handler.
  next->OnAdFullScreenContentClosed.Add([&] {
    closed = true;
    next->Destroy();
  });
  // A null reward callback is accepted; the ad still has to run through to its closed event.
  next->Show(nullptr);
  network.Pump();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(next->CanShowAd());
}

TEST_F(SyncAds, BannersLoadShowHideAndDestroy) {
  LocalAdNetwork network(Options());
  auto banner = network.CreateBannerView(std::string(test_ad_units::kBanner), AdSize::Banner(), AdPosition::Bottom);
  Journal journal;
  banner->OnBannerAdLoaded.Add([&] { journal.Add("loaded"); });
  banner->OnBannerAdLoadFailed.Add([&](const AdError& e) { journal.Add("load failed " + std::to_string(e.code)); });
  banner->OnAdImpressionRecorded.Add([&] { journal.Add("impression"); });
  banner->OnAdPaid.Add([&](const AdValue&) { journal.Add("paid"); });

  // Hiding before the load separates two steps that would otherwise come together: loaded arrives
  // now, while impression and paid wait until the banner is shown.
  banner->Hide();
  banner->LoadAd({});
  network.AdvanceTime(network.knobs().loadLatencySeconds);
  EXPECT_EQ(journal.lines(), (Lines{"loaded"})) << "a hidden banner records no impression";
  banner->Show();
  network.Pump();
  EXPECT_EQ(journal.lines(), (Lines{"loaded", "impression", "paid"}));
  auto states = network.Banners();
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].size, AdSize::Banner());
  EXPECT_EQ(states[0].position, AdPosition::Bottom);
  EXPECT_TRUE(states[0].loaded && states[0].visible);
  EXPECT_FALSE(banner->GetResponseInfo().empty());

  // Starts from the current knobs so that just the fill rate changes; a default-constructed set
  // would reset the others too.
  AdNetworkKnobs knobs = network.knobs();
  knobs.fillRate = 0.0;
  network.set_knobs(knobs);
  banner->LoadAd({});
  network.AdvanceTime(knobs.loadLatencySeconds);
  // The 3 is the default no-fill code, since this test leaves noFillCode alone.
  EXPECT_EQ(journal.lines().back(), "load failed 3");

  banner->Destroy();
  EXPECT_TRUE(network.Banners().empty());
  banner->LoadAd({});
  network.AdvanceTime(1.0);
  // loaded, impression, paid and the one failed load make 4; the request on the destroyed banner
  // adds nothing but a log message.
  EXPECT_EQ(journal.size(), 4u);
  EXPECT_TRUE(log.capture().ContainsFragment("LoadAd on the destroyed banner"));
}

TEST_F(SyncAds, OutOfRangeKnobsAreClampedWithAWarning) {
  AdNetworkKnobs knobs;
  knobs.fillRate = 3.0;
  knobs.loadLatencySeconds = -1.0;
  // The constructor clamps each knob to the nearest allowed value: a fill rate of 3.0 becomes 1.0
  // and a latency of -1.0 becomes 0.0.
  LocalAdNetwork network(Options(knobs));
  EXPECT_EQ(network.knobs().fillRate, 1.0);
  EXPECT_EQ(network.knobs().loadLatencySeconds, 0.0);
  EXPECT_TRUE(log.capture().ContainsFragment("fill rate 3 is outside 0..1"));
  network.LoadRewarded(kRewardedUnit, {}, nullptr);
  // A load without a callback is refused on the spot and leaves nothing queued.
  EXPECT_EQ(network.pending(), 0u);
  EXPECT_TRUE(log.capture().ContainsFragment("needs a callback"));
}

// --- threaded mode ------------------------------------------------------------------------------

AdNetworkOptions FastThreaded() {
  // The mode is left at its default, which is the threaded one. The 5 ms times keep these tests
  // short while the work still happens on another thread.
  AdNetworkOptions options;
  options.knobs.loadLatencySeconds = 0.005;
  options.knobs.initLatencySeconds = 0.0;
  options.knobs.viewSeconds = 0.005;
  return options;
}

TEST(ThreadedAds, CallbacksArriveOnTheNetworksOwnThread) {
  QuietLog log;
  LocalAdNetwork network(FastThreaded());
  Journal journal;
  network.Initialize([&](const InitializationStatus& status) {
    journal.Add(status.adapters.count("LocalAdNetwork") ? "initialised" : "no adapter");
  });
  std::shared_ptr<RewardedAd> ad;
  network.LoadRewarded(kRewardedUnit, {}, [&](std::shared_ptr<RewardedAd> loaded, std::optional<AdError>) {
    // The ad is stored before the line is added, so once the test thread has seen both lines it
    // can use the pointer.
    ad = std::move(loaded);
    journal.Add("loaded");
  });
  ASSERT_TRUE(journal.WaitForSize(2));
  ASSERT_TRUE(ad);
  Record(*ad, journal);
  ad->Show([&](const Reward&) { journal.Add("reward"); });
  // Two lines from initialization and load plus five from showing the ad make 7.
  ASSERT_TRUE(journal.WaitForSize(7));
  const Lines lines = journal.lines();
  // Skips the first two lines because their order is not what is tested here; the five events of
  // the ad must be in order.
  EXPECT_EQ(Lines(lines.begin() + 2, lines.end()), (Lines{"opened", "impression", "paid 1000 USD", "reward", "closed"}));
  for (std::thread::id id : journal.threads()) EXPECT_NE(id, std::this_thread::get_id());
  EXPECT_EQ(network.Pump(), 0u) << "threaded networks are not pumped";
}

TEST(ThreadedAds, DestroyingTheNetworkWithLoadsInFlightStopsEveryCallback) {
  QuietLog log;
  // Each callback sleeps for 1 ms, so 64 of them need at least 64 ms in a row. That leaves plenty
  // still waiting when the network is destroyed after the first.
  constexpr int kLoads = 64;
  std::atomic<bool> destroyed{false};
  std::atomic<int> calls{0};
  std::atomic<int> late{0};
  Journal first;
  // Declared after the journal and the counters its callbacks use, so it is destroyed before them
  // even when an ASSERT leaves the test early.
  auto network = std::make_unique<LocalAdNetwork>(FastThreaded());
  for (int i = 0; i < kLoads; ++i) {
    network->LoadInterstitial(kInterstitialUnit, {}, [&](std::shared_ptr<InterstitialAd>, std::optional<AdError>) {
      if (destroyed) ++late;
      if (++calls == 1) first.Add("first");
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
  }
  ASSERT_TRUE(first.WaitForSize(1));
  network.reset();  // joins the worker; a callback under way finishes first
  // Set only once reset has returned. A callback that was already running during the reset is
  // allowed and must not count as late.
  destroyed = true;
  // A stray callback would need some time to show itself; without this wait the check for late
  // ones could pass too soon.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(late, 0);
  EXPECT_LT(calls, kLoads);
}

TEST(ThreadedAds, AnAdOutlivingItsNetworkCanNoLongerBeShown) {
  QuietLog log;
  auto network = std::make_unique<LocalAdNetwork>(FastThreaded());
  Journal journal;
  std::shared_ptr<InterstitialAd> ad;
  network->LoadInterstitial(kInterstitialUnit, {}, [&](std::shared_ptr<InterstitialAd> loaded, std::optional<AdError>) {
    ad = std::move(loaded);
    journal.Add("loaded");
  });
  ASSERT_TRUE(journal.WaitForSize(1));
  network.reset();
  // The shared pointer keeps the ad object alive, but it has to notice that its network is gone.
  EXPECT_FALSE(ad->CanShowAd());
  Record(*ad, journal);
  ad->Show();
  // The handlers were attached just before Show, so a failed event would have added a line. The
  // refusal appears in the log alone.
  EXPECT_EQ(journal.size(), 1u);
  EXPECT_TRUE(log.capture().ContainsFragment("after its network was shut down"));
}

TEST(ThreadedAds, TheNetworkMayBeDestroyedFromItsOwnCallback) {
  QuietLog log;
  auto network = std::make_unique<LocalAdNetwork>(FastThreaded());
  Journal journal;
  // The test thread uses this plain pointer because the callback resets the unique_ptr on the
  // worker thread.
  LocalAdNetwork* raw = network.get();
  // The first callback waits until both loads are asked for, then destroys the network.
  std::promise<void> gate;
  // Holds the first callback back until the second load has been requested. Without it the network
  // could be gone before the second call through raw.
  std::shared_future<void> asked = gate.get_future().share();
  raw->LoadInterstitial(kInterstitialUnit, {}, [&, asked](std::shared_ptr<InterstitialAd>, std::optional<AdError>) {
    asked.wait();
    // Runs on the network's own worker, which cannot join itself, so destruction has to finish
    // without waiting for this very callback.
    network.reset();
    // Uses a capture after the network is gone, so the callback object must stay alive until it
    // returns.
    journal.Add("destroyed inside");
  });
  raw->LoadInterstitial(kInterstitialUnit, {}, [&](std::shared_ptr<InterstitialAd>, std::optional<AdError>) {
    journal.Add("second");
  });
  gate.set_value();
  ASSERT_TRUE(journal.WaitForSize(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // The second load was already queued when the network went away; its callback must be dropped,
  // not run late.
  EXPECT_EQ(journal.lines(), (Lines{"destroyed inside"}));
}

}  // namespace

TEST_F(SyncAds, ARandomViewerWatchesSomeAdsToTheEndAndClosesOthersByTheSeed) {
  auto outcomes = [this](std::uint64_t seed) {
    AdNetworkKnobs knobs;
    knobs.viewer = ViewerBehaviour::Random;
    // One network serves all 40 ads, so the viewer's choices form a single sequence drawn from the
    // seed.
    LocalAdNetwork network(Options(knobs, seed));
    std::string pattern;
    for (int i = 0; i < 40; ++i) {
      auto ad = LoadRewarded(network);
      // A failed load has already been recorded by the fixture; the short pattern is returned
      // instead of using a null ad.
      if (!ad) return pattern;
      const Lines lines = ShowRewarded(network, *ad);
      // rfind with position 0 is a prefix test, so "reward Reward 1" counts as watched and a line
      // with the word further on does not.
      pattern += std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("reward", 0) == 0; }) !=
                         lines.end()
                     ? 'w'
                     : 'c';
    }
    return pattern;
  };
  const std::string a = outcomes(21);
  EXPECT_EQ(a, outcomes(21));
  const auto watched = std::count(a.begin(), a.end(), 'w');
  // Between 9 and 31 watched ads out of 40 pass. This shows that both outcomes really occur
  // without tying the test to exact odds.
  EXPECT_GT(watched, 8);
  EXPECT_LT(watched, 32);
}
