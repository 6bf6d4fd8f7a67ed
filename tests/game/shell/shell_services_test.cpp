// The shell's small services: push messages and analytics, the store review with its fallback,
// the connectivity freeze, and the buttons that show interstitials.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "game/shell/ad_mob.h"
#include "game/shell/add_ad_to_all_buttons.h"
#include "game/shell/firebase_manager.h"
#include "game/shell/internet_connection_checker.h"
#include "game/shell/review_panel.h"
#include "game/shell/store_review.h"
#include "tests/game/shell/shell_rig.h"

namespace game {
namespace {

using shell_test::ShellRig;

// --- push ----------------------------------------------------------------------------------------

TEST(FirebaseManagerTest, StartsThePushClientOnceLogsTheEventAndEveryNotification) {
  // The default options bring a push service whose dependencies are available, which the start-up
  // needs.
  ShellRig rig;
  auto* first = rig->CreateGameObject("FirebaseManager")->AddComponent<FirebaseManager>();
  ASSERT_TRUE(rig.StepUntil([&] { return rig.w.log().Contains("Firebase Initialized"); }, 120));
  // Comparing the whole list also rules out a second or a different event.
  EXPECT_EQ(rig.devices->local.push->loggedEvents(), std::vector<std::string>{"Analytics test"});
  EXPECT_TRUE(first->app().has_value());
  EXPECT_TRUE(first->subscribed());

  // A second manager, as a later scene would bring, goes without starting anything.
  rig->CreateGameObject("FirebaseManager2")->AddComponent<FirebaseManager>();
  // Time for the second manager to notice the first and remove itself, and for any start-up it
  // wrongly began to reach the log.
  rig.StepSeconds(1);
  EXPECT_FALSE(rig->Find("FirebaseManager2"));
  EXPECT_EQ(rig.w.log().Count("Firebase Initialized"), 1);
  // The instance must still be the first manager, whose subscription receives the messages
  // injected below.
  EXPECT_EQ(FirebaseManager::Instance(), first);

  rig.devices->local.push->InjectMessage("sender-1", std::string("Hello"), std::string("New girls today"));
  rig.devices->local.push->InjectMessage("sender-2", std::nullopt, std::nullopt);  // data only
  rig.StepSeconds(1);
  EXPECT_TRUE(rig.w.log().Contains("[FIREBASE] From: sender-1, Title: Hello, Text: New girls today"));
  // A message with neither title nor text carries no notification to report, so not even its
  // sender is logged.
  EXPECT_FALSE(rig.w.log().ContainsFragment("sender-2"));
  // The device's token never reaches the log.
  ASSERT_TRUE(rig.devices->local.push->token());
  // The assertion above guards the dereference here; with no token the check would have nothing to
  // search for.
  EXPECT_FALSE(rig.w.log().ContainsFragment(*rig.devices->local.push->token()));
}

TEST(FirebaseManagerTest, MissingDependenciesOnlyLogTheError) {
  platform::LocalServiceOptions o;
  o.push.dependencyStatus = platform::DependencyStatus::UnavailableMissing;
  ShellRig rig(o);
  auto* manager = rig->CreateGameObject("FirebaseManager")->AddComponent<FirebaseManager>();
  rig.StepSeconds(1);
  EXPECT_TRUE(rig.w.log().Contains(engine::LogLevel::Error,
                                   "[FIREBASE] Could not resolve all dependecies: UnavailableMissing"));
  // The failed dependency check ends the start-up early: no success line, no subscription and no
  // analytics event.
  EXPECT_FALSE(rig.w.log().Contains("Firebase Initialized"));
  EXPECT_FALSE(manager->subscribed());
  EXPECT_TRUE(rig.devices->local.push->loggedEvents().empty());
}

// --- review --------------------------------------------------------------------------------------

struct ReviewCase {
  // One row for each outcome of the request: info arrives, the request succeeds without info, or
  // the request fails. The last two both end at the store page.
  const char* name;
  bool requestFails;
  bool withoutInfo;
  bool opensStorePage;
  // Null where no line is expected; the test then skips the log check.
  const char* logged;
};

TEST(StoreReviewTest, TheReviewFlowRunsOrTheStorePageOpens) {
  for (const ReviewCase& c : {ReviewCase{"review shown", false, false, false, "playReviewInfo Not Null!"},
                              ReviewCase{"no info", false, true, true, "playReviewInfo Null"},
                              ReviewCase{"request fails", true, false, true, nullptr}}) {
    SCOPED_TRACE(c.name);
    platform::LocalServiceOptions o;
    o.review.requestFails = c.requestFails;
    o.review.requestWithoutInfo = c.withoutInfo;
    ShellRig rig(o);
    ADMob* ads = rig->CreateGameObject("ADMob")->AddComponent<ADMob>();
    // One frame for the ad manager to start, because the yes button sets a flag on it.
    rig.Step();
    // The panel's yes button starts the flow and the panel goes.
    engine::GameObject* panelObject = rig->CreateGameObject("ReviewPanel");
    auto* yes = rig->CreateGameObject("Yes", &panelObject->transform())->AddComponent<engine::Button>();
    auto* no = rig->CreateGameObject("No", &panelObject->transform())->AddComponent<engine::Button>();
    {
      // The buttons are assigned after AddComponent, so the scope has to cover both. The panel
      // must already be listening when it closes, since yes is pressed without a frame in between.
      engine::World::BuildScope scope(rig.world());
      auto* panel = panelObject->AddComponent<ReviewPanel>();
      panel->yesBtn = yes;
      panel->noBtn = no;
    }
    yes->Press();
    // The panel is hidden inside the press, while the review flow is still to run over the next
    // second, so the flow cannot depend on the panel staying active.
    EXPECT_FALSE(panelObject->activeSelf());
    EXPECT_TRUE(ads->isADShowing);  // the return from the store shows no app-open ad
    rig.StepSeconds(1);
    if (c.logged) {
      EXPECT_TRUE(rig.w.log().Contains(c.logged));
    }
    const std::vector<std::string>& urls = rig->application.openedUrls;
    if (c.opensStorePage) {
      // Asserted rather than expected, because the next line indexes the list.
      ASSERT_EQ(urls.size(), 1u);
      EXPECT_EQ(urls[0], "https://play.google.com/store/apps/details?id=com.halohorns.game");
    } else {
      EXPECT_TRUE(urls.empty());
      // An empty URL list alone would also fit a flow that never ran, so the completed flow is
      // counted too.
      EXPECT_EQ(rig.devices->local.review->flowsCompleted(), 1u);
    }
  }
}

TEST(StoreReviewTest, TheNoButtonOnlyHidesThePanel) {
  ShellRig rig;
  engine::GameObject* panelObject = rig->CreateGameObject("ReviewPanel");
  auto* no = rig->CreateGameObject("No", &panelObject->transform())->AddComponent<engine::Button>();
  {
    engine::World::BuildScope scope(rig.world());
    // The yes button is left unset, so this also requires the panel to cope with a missing button.
    panelObject->AddComponent<ReviewPanel>()->noBtn = no;
  }
  no->Press();
  rig.StepSeconds(1);
  EXPECT_FALSE(panelObject->activeSelf());
  EXPECT_TRUE(rig->application.openedUrls.empty());
  // The fragment is common to both review lines, "playReviewInfo Not Null!" and "playReviewInfo
  // Null", so neither branch was entered.
  EXPECT_FALSE(rig.w.log().ContainsFragment("playReviewInfo"));
}

// --- connectivity --------------------------------------------------------------------------------

TEST(InternetConnectionCheckerTest, OfflineFreezesUnderTheAlertAndTheNetworkBackRestoresBoth) {
  platform::LocalServiceOptions o;
  o.offline = true;
  ShellRig rig(o);
  auto* checker = rig->CreateGameObject("InternetConnectionChecker")->AddComponent<InternetConnectionChecker>();
  rig.Step();
  // The test assigns no alert; the checker makes its own from the templates that the rig
  // registers.
  engine::GameObject* alert = checker->ConnectionAlert.get();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->name(), "Popup_ConnectionAlert");
  EXPECT_TRUE(alert->activeSelf());
  EXPECT_EQ(rig->time.timeScale(), 0.0f);

  rig.SetOnline(true);
  // The change has to pass from the override through the reachability feed to the checker, so two
  // frames are allowed for it.
  rig.Step(2);
  EXPECT_FALSE(alert->activeSelf());
  EXPECT_EQ(rig->time.timeScale(), 1.0f);

  // Both survive a scene load, and a second checker goes.
  rig->sceneManager.Register({"Next", 1, [](engine::World& w) {
                                w.CreateGameObject("Checker2")->AddComponent<InternetConnectionChecker>();
                              },
                              nullptr});
  rig->sceneManager.LoadScene("Next");
  rig.Step(2);
  EXPECT_EQ(InternetConnectionChecker::Instance(), checker);
  // Comparing pointers shows that the same alert was kept, not one rebuilt after the load.
  EXPECT_EQ(checker->ConnectionAlert.get(), alert);
  EXPECT_EQ(rig->FindObjectsOfType<InternetConnectionChecker>(true).size(), 1u);
  // Going offline again shows that the surviving checker still drives its alert and the clock, and
  // is not merely present.
  rig.SetOnline(false);
  rig.Step(2);
  EXPECT_TRUE(alert->activeSelf());
  EXPECT_EQ(rig->time.timeScale(), 0.0f);
}

TEST(InternetConnectionCheckerTest, OnlineAtStartTheAlertIsMadeHiddenAndTimeRuns) {
  ShellRig rig;
  // Starting from 0.5 makes the final check meaningful: the checker has to set the scale to 1
  // itself, where a default of 1 would pass untouched.
  rig->time.set_timeScale(0.5f);
  auto* checker = rig->CreateGameObject("InternetConnectionChecker")->AddComponent<InternetConnectionChecker>();
  rig.Step();
  ASSERT_NE(checker->ConnectionAlert.get(), nullptr);
  EXPECT_FALSE(checker->ConnectionAlert.get()->activeSelf());
  EXPECT_EQ(rig->time.timeScale(), 1.0f);
}

// --- interstitial buttons ------------------------------------------------------------------------

TEST(AddAdToAllButtonsTest, EveryButtonButTheAdButtonsShowsAnInterstitialInactiveOnesToo) {
  ShellRig rig;
  ADMob* ads = rig->CreateGameObject("ADMob")->AddComponent<ADMob>();
  // Timed interstitials would add log lines of their own and upset the exact counts below, which
  // must come from button presses alone.
  ads->EnableTimedInterstitalAds = false;
  engine::GameObject* root = rig->CreateGameObject("Menu");
  auto* plain = rig->CreateGameObject("Plain", &root->transform())->AddComponent<engine::Button>();
  engine::GameObject* hidden = rig->CreateGameObject("Hidden", &root->transform());
  auto* inactive = rig->CreateGameObject("Inactive", &hidden->transform())->AddComponent<engine::Button>();
  // The parent is switched off before the wiring is added, so the button is already inactive in
  // the hierarchy when buttons are collected.
  hidden->SetActive(false);
  auto* adButton = rig->CreateGameObject("Reward", &root->transform())->AddComponent<engine::Button>();
  // The tag has to be in place before the wiring component is added, as it marks the button to be
  // left out.
  adButton->gameObject().set_tag("Adbutton");
  auto* wiring = root->AddComponent<AddAdToAllButtons>();
  ASSERT_TRUE(rig.StepUntil([&] { return rig.w.log().ContainsFragment("Interstitial ad loaded"); }, 120));
  // The list includes the tagged button as well; what sets it apart is that its click leads to no
  // interstitial.
  EXPECT_EQ(wiring->buttons.size(), 3u);

  // Clearing here starts the counts from zero and drops the first "loaded" line, so loads() below
  // counts later ads alone.
  rig.w.log().Clear();
  adButton->onClick.Invoke();
  EXPECT_FALSE(rig.w.log().Contains("Showing interstitial ad."));
  // The "not ready" line would reveal an attempt that failed, so its absence shows that the click
  // did not ask for an ad at all.
  EXPECT_FALSE(rig.w.log().Contains("Interstitial ad is not ready yet."));
  plain->Press();
  EXPECT_EQ(rig.w.log().Count("Showing interstitial ad."), 1);
  // Once the viewer has watched it and the next one has loaded, the button that was hidden when
  // the wiring ran shows it.
  auto loads = [&] {
    // Adds 1 for a line that begins with the text and 0 otherwise; the rest of the line does not
    // matter.
    int n = 0;
    for (const std::string& line : rig.w.log().Lines()) n += line.rfind("Interstitial ad loaded", 0) == 0;
    return n;
  };
  // Thirty seconds of frames, because the next ad loads after the current one has been watched.
  ASSERT_TRUE(rig.StepUntil([&] { return loads() >= 1; }, 60 * 30));
  // Invoke calls the listeners directly, which reaches them although the button sits under an
  // inactive parent.
  inactive->onClick.Invoke();
  EXPECT_EQ(rig.w.log().Count("Showing interstitial ad."), 2);
}

}  // namespace
}  // namespace game
