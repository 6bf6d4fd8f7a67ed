// What the shell asks of the ad manager beyond its protocol: a rewarded ad that gave up after its
// retries loads again when the network returns or when the player asks for one, and a click on
// the banner opens and closes its page with the banner's full-screen texts.
#include <gtest/gtest.h>

#include "game/shell/ad_mob.h"
#include "tests/game/shell/shell_rig.h"

namespace game {
namespace {

using shell_test::ShellRig;

int CountPrefix(const ShellRig& rig, std::string_view prefix) {
  int n = 0;
  for (const std::string& line : rig.w.log().Lines()) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

TEST(AdMendsTest, ARewardedAdThatGaveUpOfflineLoadsAgainWhenTheNetworkReturns) {
  platform::LocalServiceOptions o;
  o.offline = true;
  ShellRig rig(o);
  ADMob* ads = rig->CreateGameObject("ADMob")->AddComponent<ADMob>();
  // The first load and three retries (1-2, 2-4 and 4-8 s) all fail.
  rig.StepSeconds(20);
  ASSERT_TRUE(ads->HasGivenUp(AdType::Rewarded));
  EXPECT_EQ(CountPrefix(rig, "Loading the rewarded ad."), 4);
  rig.StepSeconds(20);
  EXPECT_EQ(CountPrefix(rig, "Loading the rewarded ad."), 4) << "no retry after the third";

  rig.SetOnline(true);
  ASSERT_TRUE(rig.StepUntil([&] { return ads->IsRewardedAdLoaded(); }, 120));
  EXPECT_EQ(CountPrefix(rig, "Loading the rewarded ad."), 5);
  EXPECT_FALSE(ads->HasGivenUp(AdType::Rewarded));
  EXPECT_EQ(ads->retryCount(AdType::Rewarded), 0);
  EXPECT_TRUE(ads->CanShowAppOpenAd()) << "the other kinds that gave up came back too";
}

TEST(AdMendsTest, AskingForARewardedAdAfterItGaveUpLoadsOneWithItsRetriesAfresh) {
  platform::LocalServiceOptions o;
  o.ads.fillRate = 0.0;
  ShellRig rig(o);
  ADMob* ads = rig->CreateGameObject("ADMob")->AddComponent<ADMob>();
  rig.StepSeconds(20);
  ASSERT_TRUE(ads->HasGivenUp(AdType::Rewarded));

  // Still no fill: the press shows the notice, and the retries run once more, then stop again.
  ads->ShowRewardedAd();
  rig.StepSeconds(20);
  EXPECT_EQ(CountPrefix(rig, "Loading the rewarded ad."), 8);
  EXPECT_TRUE(ads->HasGivenUp(AdType::Rewarded));

  platform::AdNetworkKnobs knobs = rig.devices->local.ads->knobs();
  knobs.fillRate = 1.0;
  rig.devices->local.ads->set_knobs(knobs);
  ads->ShowRewardedAd();
  ASSERT_NE(ads->loadFailedPanel(), nullptr);
  ASSERT_TRUE(rig.StepUntil([&] { return ads->IsRewardedAdLoaded(); }, 120));
  // A press while a load is still under way starts no second one.
  const int loads = CountPrefix(rig, "Loading the rewarded ad.");
  EXPECT_FALSE(ads->HasGivenUp(AdType::Rewarded));
  ads->ShowRewardedAd();
  rig.StepSeconds(10);
  EXPECT_EQ(CountPrefix(rig, "Loading the rewarded ad."), loads + 1) << "only the reload after the shown ad";
}

TEST(AdMendsTest, AClickOnTheBannerOpensItsPageAndClosingItIsLogged) {
  platform::LocalServiceOptions o;
  o.ads.viewSeconds = 0.5;  // how long the viewer reads the page
  ShellRig rig(o);
  ADMob* ads = rig->CreateGameObject("ADMob")->AddComponent<ADMob>();
  (void)ads;
  ASSERT_TRUE(rig.StepUntil([&] { return rig.w.log().ContainsFragment("Banner view loaded an ad"); }, 120));
  const std::vector<platform::BannerState> banners = rig.devices->local.ads->Banners();
  ASSERT_EQ(banners.size(), 1u);
  ASSERT_TRUE(rig.devices->local.ads->ClickBanner(banners[0].bannerId));
  rig.Step(2);
  EXPECT_TRUE(rig.w.log().Contains("Banner view was clicked."));
  EXPECT_TRUE(rig.w.log().Contains("Banner view full screen content opened."));
  EXPECT_TRUE(rig.devices->local.ads->Banners()[0].pageOpen);
  EXPECT_FALSE(rig.devices->local.ads->ClickBanner(banners[0].bannerId)) << "one page at a time";
  // Without a presenter the viewer closes the page after the view time.
  rig.StepSeconds(1);
  EXPECT_TRUE(rig.w.log().Contains("Banner view full screen content closed."));
  EXPECT_FALSE(rig.devices->local.ads->Banners()[0].pageOpen);
  EXPECT_LT(rig.LineOf("Banner view full screen content opened."), rig.LineOf("Banner view full screen content closed."));
}

}  // namespace
}  // namespace game
