// The --show-test-ad / --show-test-dialog aid, headless: no presenter, the knobs decide.
#include <gtest/gtest.h>

#include "app/desk/service_showcase.h"
#include "game/shell/game_services.h"
#include "platform/app_info/local_services.h"
#include "tests/platform/services/service_test_support.h"
#include "tests/support/headless_world.h"

using namespace app::desk;

namespace {

// Member order matters here: the services are built from the folder's path, so the folder must be
// declared before them. They are also destroyed before the folder and the world.
struct ShowcaseRig {
  testing_support::HeadlessWorld w;
  service_test::ScratchFolder folder;
  platform::LocalServices services;

  explicit ShowcaseRig(platform::ViewerBehaviour viewer) : services(Make(folder.path(), viewer)) {
    game::GameServices::Attach(w.world()).set_devices(services);
  }
  static platform::LocalServices Make(const std::filesystem::path& folder, platform::ViewerBehaviour viewer) {
    platform::LocalServiceOptions o;
    o.mode = platform::ServiceMode::Synchronous;
    o.dataFolder = folder;
    o.ads.viewer = viewer;
    return platform::MakeLocalServices(o);
  }
  // Steps the world first, then gives the services the same 1/60 s by hand. The frame count is
  // truncated: 2.0 seconds gives 120 rounds, and anything under 1/60 s gives none.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      w.StepFrame();
      services.AdvanceTime(1.0 / 60.0);
    }
  }
  bool Logged(const char* fragment) const { return w.log().ContainsFragment(fragment); }
};

TEST(ServiceShowcase, HeadlessTheViewerKnobDecidesTheReward) {
  for (const auto viewer : {platform::ViewerBehaviour::Watch, platform::ViewerBehaviour::Close}) {
    const bool watches = viewer == platform::ViewerBehaviour::Watch;
    SCOPED_TRACE(watches ? "watch" : "close");
    // A fresh rig for each viewer, so log lines from the watch pass cannot satisfy the close pass.
    ShowcaseRig rig(viewer);
    ASSERT_TRUE(StartShowcase(rig.w.world(), ShowcaseItem::Rewarded));
    rig.Run(2.0);
    EXPECT_TRUE(rig.Logged("Showcase: rewarded ad loaded; showing it"));
    EXPECT_TRUE(rig.Logged("Showcase: rewarded ad opened"));
    EXPECT_TRUE(rig.Logged("Showcase: rewarded ad closed"));
    // Comparing with watches also checks absence: a viewer who closes the ad must leave no reward
    // line.
    EXPECT_EQ(rig.Logged("Showcase: rewarded ad earned the reward: 1 Reward"), watches);
  }
}

TEST(ServiceShowcase, DialogsAndTheBannerReportWhatTheServicesDo) {
  ShowcaseRig rig(platform::ViewerBehaviour::Watch);
  // All three items are started before the first frame, so they run side by side in one world.
  ASSERT_TRUE(StartShowcase(rig.w.world(), ShowcaseItem::Banner));
  ASSERT_TRUE(StartShowcase(rig.w.world(), ShowcaseItem::Consent));
  ASSERT_TRUE(StartShowcase(rig.w.world(), ShowcaseItem::Review));
  rig.Run(2.0);
  EXPECT_TRUE(rig.Logged("Showcase: banner loaded"));
  EXPECT_TRUE(rig.Logged("Showcase: the form is done; consent status Obtained"));
  EXPECT_TRUE(rig.Logged("Showcase: the review flow ended: NoError"));
  // An assert, because front() below needs a non-empty list.
  ASSERT_EQ(rig.services.local.ads->Banners().size(), 1u) << "the world keeps the banner";
  EXPECT_TRUE(rig.services.local.ads->Banners().front().loaded);
}

TEST(ServiceShowcase, NamesRoundTripAndAWorldWithoutServicesIsRefused) {
  for (const std::string& name : ShowcaseItemNames()) {
    const auto item = ParseShowcaseItem(name);
    ASSERT_TRUE(item) << name;
    // The enum value indexes the name list, so the names must stay in the order of the
    // enumerators.
    EXPECT_EQ(ShowcaseItemNames()[static_cast<std::size_t>(*item)], name);
  }
  // Matching is exact: a capital letter or an empty string yields no item.
  EXPECT_FALSE(ParseShowcaseItem("Rewarded"));
  EXPECT_FALSE(ParseShowcaseItem(""));
  // No devices are attached to this world, so the start must return false and log why.
  testing_support::HeadlessWorld bare;
  EXPECT_FALSE(StartShowcase(bare.world(), ShowcaseItem::Interstitial));
  EXPECT_TRUE(bare.log().ContainsFragment("no device services"));
}

}  // namespace
