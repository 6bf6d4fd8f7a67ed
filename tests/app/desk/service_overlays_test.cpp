// The service overlays as the desktop's presenter: what each service's state puts on screen, and
// what the overlays' buttons and keys do to the services.
#include <gtest/gtest.h>

#include <optional>

#include "app/desk/service_overlays.h"
#include "platform/ads/test_ad_units.h"
#include "tests/platform/services/service_test_support.h"

using namespace app::desk;
using platform::ConsentAnswer;
using service_test::Journal;
using service_test::QuietLog;
using service_test::Record;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Counts whole lines that match exactly, so "closed" is not found inside a longer entry.
long Count(const Journal& journal, const std::string& line) {
  const std::vector<std::string> lines = journal.lines();
  return std::count(lines.begin(), lines.end(), line);
}

// Local services with the overlays attached as their presenter, driven by a clock the test moves
// by hand. The order of the members matters: the services use the folder and the overlays use the
// services, so they are built in that order and destroyed in reverse. The overlays are optional so
// that a test can drop them while the services live on.
struct Rig {
  QuietLog log;
  service_test::ScratchFolder folder;
  platform::LocalServices services;
  std::optional<ServiceOverlays> overlays;
  double now = 0;

  Rig() : services(Make(folder.path())) { overlays.emplace(services.local); }

  // Static because it runs in the initializer list, before the rig is complete. The scratch folder
  // keeps stored answers out of other data.
  static platform::LocalServices Make(const std::filesystem::path& folder) {
    platform::LocalServiceOptions o;
    o.mode = platform::ServiceMode::Synchronous;
    o.dataFolder = folder;
    return platform::MakeLocalServices(o);
  }
  /// The services' clock and the overlays' frame move on together.
  bool Advance(double seconds) {
    // The services move first, so the overlays' update in the same call sees their new state.
    // Advance(0.0) therefore passes on what a press or call has just caused without letting time
    // go by. The result tells whether a modal overlay is up.
    services.AdvanceTime(seconds);
    now += seconds;
    return overlays->Update(now, kWidth, kHeight);
  }
  // Looks in the modal overlay's layout, so it gives null when none is up or when the layout lacks
  // the control. The value tells apart controls that share an action, such as the rating stars.
  const OverlayControl* Control(OverlayAction action, int value = 0) const {
    const OverlayLayout* layout = overlays->modalLayout();
    return layout ? layout->Find({action, value}) : nullptr;
  }
  /// A press and release at the control's centre; false when it is not on screen.
  bool Click(OverlayAction action, int value = 0) {
    const OverlayControl* c = Control(action, value);
    if (!c) return false;
    const engine::Vector2 p = c->rect.center();
    EXPECT_TRUE(overlays->PointerDown(p));
    EXPECT_TRUE(overlays->PointerUp(p));
    return true;
  }

  // Loads an ad, gives the load a second to finish, then shows it. The journal is attached before
  // Show, so the opening is recorded too. The load callback writes to a local by reference and is
  // expected to have run by the end of that Advance.
  std::shared_ptr<platform::RewardedAd> ShowRewarded(Journal& journal) {
    std::shared_ptr<platform::RewardedAd> ad;
    services.local.ads->LoadRewarded(std::string(platform::test_ad_units::kRewarded), {},
                                     [&](std::shared_ptr<platform::RewardedAd> a, auto) { ad = std::move(a); });
    Advance(1.0);
    EXPECT_TRUE(ad);
    if (!ad) return nullptr;
    Record(*ad, journal);
    ad->Show([&journal](const platform::Reward& r) { journal.Add("reward " + r.type); });
    Advance(0.0);  // it opens
    return ad;
  }
};

TEST(ServiceOverlays, ARewardedAdPaysOnlyWhenClosedAfterItsCountdown) {
  struct Case {
    const char* name;
    double watchSeconds;
    bool rewarded;
  };
  // Both times are past the delay of the close button, but just the second reaches the end of the
  // countdown. The ad closes once either way, so the reward is the one difference.
  for (const Case c : {Case{"closed early", 2.5, false}, Case{"watched to the end", 5.0, true}}) {
    SCOPED_TRACE(c.name);
    Rig rig;
    Journal journal;
    ASSERT_TRUE(rig.ShowRewarded(journal));
    ASSERT_EQ(rig.overlays->modal(), ServiceOverlays::Modal::Ad);
    // The close button is offered after its delay only; until then the ad has no way out.
    EXPECT_FALSE(rig.Control(OverlayAction::CloseAd));
    // Back is reported as handled even though it cannot close the ad yet, which keeps the key from
    // reaching the game underneath.
    EXPECT_TRUE(rig.overlays->KeyPressed(ServiceOverlays::Key::Back));
    rig.Advance(c.watchSeconds);
    // Without a presenter the synchronous viewer would have decided at once; the overlay waits
    // for the player.
    ASSERT_EQ(rig.overlays->modal(), ServiceOverlays::Modal::Ad);
    ASSERT_TRUE(rig.Click(OverlayAction::CloseAd));
    // No time passes here; the call lets the close reach the services and the overlay go away.
    rig.Advance(0.0);
    EXPECT_EQ(rig.overlays->modal(), ServiceOverlays::Modal::None);
    EXPECT_EQ(Count(journal, "reward Reward"), c.rewarded ? 1 : 0);
    EXPECT_EQ(Count(journal, "closed"), 1);
  }
}

TEST(ServiceOverlays, TheCallToActionClicksTheAdAndTheKeysCloseItOnceOffered) {
  Rig rig;
  Journal journal;
  ASSERT_TRUE(rig.ShowRewarded(journal));
  ASSERT_TRUE(rig.Click(OverlayAction::AdCallToAction));
  rig.Advance(0.0);
  EXPECT_EQ(Count(journal, "clicked"), 1);
  EXPECT_EQ(rig.overlays->modal(), ServiceOverlays::Modal::Ad) << "a click does not close the ad";

  // A press that slides off the button before its release is no click.
  const OverlayControl* call = rig.Control(OverlayAction::AdCallToAction);
  ASSERT_TRUE(call);
  // The press starts on the button and ends in the screen's corner, so the count of clicks must
  // stay at 1.
  rig.overlays->PointerDown(call->rect.center());
  rig.overlays->PointerUp({1, 1});
  rig.Advance(0.0);
  EXPECT_EQ(Count(journal, "clicked"), 1);

  // Five seconds cover both the close delay and the countdown, so Back now closes the ad and the
  // reward is paid.
  rig.Advance(5.0);
  EXPECT_TRUE(rig.overlays->KeyPressed(ServiceOverlays::Key::Back));
  rig.Advance(0.0);
  EXPECT_EQ(rig.overlays->modal(), ServiceOverlays::Modal::None);
  EXPECT_EQ(Count(journal, "reward Reward"), 1);
}

TEST(ServiceOverlays, TheConsentFormAnswersThroughItsButtonsAndEscapeDismisses) {
  Rig rig;
  auto& consent = *rig.services.local.consent;
  int done = 0;  // the forms' completions, which come when they are answered
  // Each call makes two requests, an info update and a form, and each adds one to the count when
  // it completes. The second between them lets the update finish before the form is asked for.
  // Returns whether a modal overlay is up at the end.
  const auto openForm = [&](bool privacy) {
    consent.RequestConsentInfoUpdate({}, [&](auto) { ++done; });
    rig.Advance(1.0);
    if (privacy) consent.ShowPrivacyOptionsForm([&](auto) { ++done; });
    else consent.LoadAndShowConsentFormIfRequired([&](auto) { ++done; });
    return rig.Advance(1.0);
  };

  EXPECT_TRUE(openForm(false));
  ASSERT_EQ(rig.overlays->modal(), ServiceOverlays::Modal::Consent);
  EXPECT_FALSE(rig.Control(OverlayAction::ConsentDismiss)) << "the first form asks for a choice";
  // Escape closes it without a choice; the form comes back next time.
  EXPECT_TRUE(rig.overlays->KeyPressed(ServiceOverlays::Key::Back));
  rig.Advance(0.0);
  EXPECT_EQ(rig.overlays->modal(), ServiceOverlays::Modal::None);
  // No answer was stored, which is why the same "if required" call brings the form up again below.
  EXPECT_FALSE(consent.recordedAnswer());

  EXPECT_TRUE(openForm(false));
  ASSERT_TRUE(rig.Click(OverlayAction::ConsentDecline));
  rig.Advance(0.0);
  EXPECT_EQ(consent.recordedAnswer(), ConsentAnswer::Decline);
  // Declining is an answer too, and ads may be requested after it.
  EXPECT_TRUE(consent.CanRequestAds());

  // The privacy options: the keys walk to "Consent" and press it.
  EXPECT_TRUE(openForm(true));
  ASSERT_TRUE(rig.Control(OverlayAction::ConsentDismiss));
  EXPECT_EQ(rig.overlays->look().focused, (ControlId{OverlayAction::ConsentAccept}));
  // Next and Previous cancel out, so the focus is back on Accept for Confirm to press. Using the
  // keys is also what makes the focus visible.
  rig.overlays->KeyPressed(ServiceOverlays::Key::Next);
  rig.overlays->KeyPressed(ServiceOverlays::Key::Previous);
  EXPECT_TRUE(rig.overlays->look().showFocus);
  rig.overlays->KeyPressed(ServiceOverlays::Key::Confirm);
  rig.Advance(0.0);
  EXPECT_EQ(consent.recordedAnswer(), ConsentAnswer::Accept);
  EXPECT_EQ(done, 6) << "three updates and three forms, each answered once";
}

TEST(ServiceOverlays, TheReviewCardTakesARatingOrNotNow) {
  Rig rig;
  auto& review = *rig.services.local.review;
  auto manager = review.CreateReviewManager();
  int completions = 0;
  // Requests the review info, waits for it, then launches the card with it. The ASSERT inside
  // leaves just this lambda, not the test, so the check of the modal after the first launch is
  // still needed.
  const auto launch = [&] {
    std::shared_ptr<platform::ReviewInfo> info;
    manager->RequestReviewFlow([&](auto, std::shared_ptr<platform::ReviewInfo> i) { info = std::move(i); });
    rig.Advance(1.0);
    ASSERT_TRUE(info);
    manager->LaunchReviewFlow(info, [&](platform::ReviewErrorCode code) {
      EXPECT_EQ(code, platform::ReviewErrorCode::NoError);
      ++completions;
    });
    rig.Advance(0.0);
  };

  launch();
  ASSERT_EQ(rig.overlays->modal(), ServiceOverlays::Modal::Review);
  ASSERT_TRUE(rig.Control(OverlayAction::ReviewSubmit));
  // The button is on screen but disabled, so Control finds it and the state has to be read from
  // its enabled flag.
  EXPECT_FALSE(rig.Control(OverlayAction::ReviewSubmit)->enabled) << "nothing to submit before a star";
  // There is no sixth star, so Click finds no control and sends no press.
  EXPECT_FALSE(rig.Click(OverlayAction::ReviewStar, 6));
  ASSERT_TRUE(rig.Click(OverlayAction::ReviewStar, 4));
  // The update after the star is what enables the submit button and moves the focus to it.
  rig.Advance(0.0);
  ASSERT_TRUE(rig.Control(OverlayAction::ReviewSubmit)->enabled);
  EXPECT_EQ(rig.overlays->look().focused, (ControlId{OverlayAction::ReviewSubmit})) << "Space posts it next";
  rig.overlays->KeyPressed(ServiceOverlays::Key::Confirm);
  rig.Advance(0.0);
  EXPECT_EQ(rig.overlays->modal(), ServiceOverlays::Modal::None);
  EXPECT_EQ(review.lastRating(), 4);
  EXPECT_EQ(completions, 1);

  launch();
  // The second card is left without a star. It still completes with NoError, and the stored rating
  // stays the 4 from the first card.
  ASSERT_TRUE(rig.Click(OverlayAction::ReviewNotNow));
  rig.Advance(0.0);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(review.lastRating(), 4) << "a new card starts without a rating";
}

TEST(ServiceOverlays, ABannerIsAStripThatTakesOnlyItsOwnPresses) {
  Rig rig;
  auto banner = rig.services.local.ads->CreateBannerView(std::string(platform::test_ad_units::kBanner),
                                                         platform::AdSize::Banner(), platform::AdPosition::Bottom);
  rig.Advance(0.0);
  EXPECT_TRUE(rig.overlays->drawList().items.empty()) << "nothing shows before the banner is filled";
  banner->LoadAd({});
  // The load finishes within this second and the strip appears, yet the update still reports that
  // nothing modal is up.
  EXPECT_FALSE(rig.Advance(1.0)) << "a banner is not modal";
  EXPECT_FALSE(rig.overlays->isModal());
  ASSERT_FALSE(rig.overlays->drawList().items.empty());
  // The strip spans the bottom of the screen.
  const engine::Rect strip = rig.overlays->drawList().items.front().rect;
  EXPECT_FLOAT_EQ(strip.x, 0);
  EXPECT_FLOAT_EQ(strip.y, 0);
  EXPECT_FLOAT_EQ(strip.width, kWidth);
  // The banner's 50 points are scaled to pixels for this screen, and the strip has to be taller
  // than that.
  EXPECT_GT(strip.height, 50 * PixelsPerPoint(OverlayScreen::Of(kWidth, kHeight)));
  EXPECT_TRUE(rig.overlays->PointerDown({kWidth / 2.0f, strip.height / 2}));
  // This release is far above the strip but is still taken, because its press began there;
  // otherwise the game would see a release with no press. The next two lines use the same point
  // for a press of its own, and both halves go through to the game.
  EXPECT_TRUE(rig.overlays->PointerUp({kWidth / 2.0f, kHeight / 2.0f})) << "the release of its press too";
  EXPECT_FALSE(rig.overlays->PointerDown({kWidth / 2.0f, kHeight / 2.0f}));
  EXPECT_FALSE(rig.overlays->PointerUp({kWidth / 2.0f, kHeight / 2.0f}));
  banner->Hide();
  rig.Advance(0.0);
  EXPECT_TRUE(rig.overlays->drawList().items.empty());
}

TEST(ServiceOverlays, ATapOnTheBannerOpensItsPageAndClosingItReturnsToTheGame) {
  Rig rig;
  auto banner = rig.services.local.ads->CreateBannerView(std::string(platform::test_ad_units::kBanner),
                                                         platform::AdSize::Banner(), platform::AdPosition::Bottom);
  Journal journal;
  auto clicked = banner->OnAdClicked.Subscribe([&] { journal.Add("clicked"); });
  auto opened = banner->OnAdFullScreenContentOpened.Subscribe([&] { journal.Add("opened"); });
  auto closed = banner->OnAdFullScreenContentClosed.Subscribe([&] { journal.Add("closed"); });
  banner->LoadAd({});
  rig.Advance(1.0);
  const engine::Rect strip = rig.overlays->drawList().items.front().rect;
  const engine::Vector2 tap{kWidth / 2.0f, strip.height / 2};
  EXPECT_TRUE(rig.overlays->PointerDown(tap));
  EXPECT_TRUE(rig.overlays->PointerUp(tap));
  // The page opens in the update after the tap, not during the release itself.
  EXPECT_TRUE(rig.Advance(0.0)) << "the page is modal";
  EXPECT_EQ(rig.overlays->modal(), ServiceOverlays::Modal::BannerPage);
  // The whole list is compared, so the order counts: the click comes before the opening, and
  // nothing is closed yet.
  EXPECT_EQ(journal.lines(), (std::vector<std::string>{"clicked", "opened"}));
  rig.Advance(30.0);
  EXPECT_EQ(rig.overlays->modal(), ServiceOverlays::Modal::BannerPage) << "the page waits for the viewer";
  ASSERT_TRUE(rig.Click(OverlayAction::CloseBannerPage));
  rig.Advance(0.0);
  // The banner's strip may still show; what has to end is the modal page.
  EXPECT_FALSE(rig.overlays->isModal());
  EXPECT_EQ(journal.lines(), (std::vector<std::string>{"clicked", "opened", "closed"}));
}

TEST(ServiceOverlays, AnAdCoversADialogAndHapticsShakeTheCamera) {
  Rig rig;
  auto manager = rig.services.local.review->CreateReviewManager();
  std::shared_ptr<platform::ReviewInfo> info;
  manager->RequestReviewFlow([&](auto, std::shared_ptr<platform::ReviewInfo> i) { info = std::move(i); });
  rig.Advance(1.0);
  manager->LaunchReviewFlow(info, [](auto) {});
  // The review card is up and modal before the ad is loaded, so the ad has something to cover.
  EXPECT_TRUE(rig.Advance(0.0));
  Journal journal;
  ASSERT_TRUE(rig.ShowRewarded(journal));
  EXPECT_EQ(rig.overlays->modal(), ServiceOverlays::Modal::Ad);
  // The card is still waiting underneath, but Control searches the top layout, where its buttons
  // are not found.
  EXPECT_FALSE(rig.Control(OverlayAction::ReviewNotNow)) << "only the top overlay takes input";

  EXPECT_EQ(rig.overlays->cameraOffset(), engine::Vector3{});
  rig.services.local.haptics->Impact(platform::HapticImpact::Heavy);
  rig.Advance(0.0);
  // The impact reaches the camera in the next update, even one that moves no time. A second later
  // the shake has run out and the offset is exactly zero again.
  EXPECT_GT(rig.overlays->cameraOffset().magnitude(), 0.1f);
  rig.Advance(1.0);
  EXPECT_EQ(rig.overlays->cameraOffset(), engine::Vector3{});
}

TEST(ServiceOverlays, LettingGoHandsTheShownAdBackToTheViewerKnob) {
  Rig rig;
  Journal journal;
  ASSERT_TRUE(rig.ShowRewarded(journal));
  // Well past the countdown, yet nothing is paid or closed: while the overlays are attached, the
  // ad waits for the player.
  rig.Advance(10.0);
  EXPECT_EQ(journal.size(), 2u) << "opened and impression only";
  // Destroying the overlays detaches the presenter with the ad still open. Time is then moved on
  // the services directly, because the rig's Advance would use the overlays that are gone.
  rig.overlays.reset();
  rig.services.AdvanceTime(10.0);
  // The default viewer watches to the end.
  EXPECT_EQ(Count(journal, "reward Reward"), 1);
}

// Every overlay fits the screen, whatever its shape: the controls lie inside it and apart.
TEST(ServiceOverlayLayouts, ControlsStayOnScreenAndApartAtAnySize) {
  // An ad in a state where it can be closed while its countdown still shows 2.2 seconds, so the
  // layout has to make room for both.
  platform::ShownAd ad;
  ad.kind = platform::AdKind::RewardedInterstitial;
  ad.rewarded = true;
  ad.canClose = true;
  ad.secondsLeft = 2.2;
  // Tall, small, wide and very small screens, so a layout that suits just the phone's portrait
  // shape fails here.
  const int sizes[][2] = {{1080, 1920}, {540, 960}, {1280, 720}, {240, 320}, {2000, 900}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size[0] << " x " << size[1]);
    const OverlayScreen screen = OverlayScreen::Of(size[0], size[1]);
    const ControlLook look;
    for (const OverlayLayout& layout :
         {LayoutAdOverlay(ad, 5.0, screen, look, EstimateText),
          LayoutConsentDialog(platform::ConsentFormKind::PrivacyOptions, screen, look, EstimateText),
          LayoutReviewDialog(3, screen, look, EstimateText)}) {
      ASSERT_FALSE(layout.controls.empty());
      for (std::size_t i = 0; i < layout.controls.size(); ++i) {
        const engine::Rect r = layout.controls[i].rect;
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        // The slack absorbs float rounding for controls that end right at the edge.
        EXPECT_LE(r.x + r.width, screen.width + 0.01f);
        EXPECT_LE(r.y + r.height, screen.height + 0.01f);
        // Starting at i + 1 checks each pair once and never a control against itself.
        for (std::size_t k = i + 1; k < layout.controls.size(); ++k) {
          const engine::Rect o = layout.controls[k].rect;
          // Two rectangles are apart when one ends before the other begins on either axis.
          // Touching edges pass: x from 0 to 100 beside x from 100 to 200 is no overlap.
          const bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y || o.y + o.height <= r.y;
          EXPECT_TRUE(apart) << "controls " << i << " and " << k << " overlap";
        }
        // Each control is hit at its own centre.
        EXPECT_EQ(layout.Hit(r.center()), &layout.controls[i]);
      }
      // A point by the corner, outside the dialog's controls, still belongs to the overlay, so a
      // press there does not fall through to the game.
      EXPECT_TRUE(layout.Covers({1, 1}));
    }
  }
}

}  // namespace
