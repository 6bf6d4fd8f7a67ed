// The player's side of the table: the card scrolls and their tabs, the scam card, and the drag
// and pinch of the card view.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_utility.h"
#include "game/shell/ad_mob.h"
#include "game/trading/card_throw.h"
#include "game/trading/drag_on_touch.h"
#include "game/trading/pinch_to_zoom.h"
#include "game/trading/trade_player_scroll.h"
#include "game/trading/trading_scam.h"
#include "tests/game/trading/trade_rig.h"

namespace {

using namespace trade_testing;
using engine::GameObject;
using engine::Vector2;

// The scroll has to be showing, because Find passes over hidden objects. Open its tab first;
// neither lookup is checked for null.
GameObject* Contents(TradeRig& rig, const char* scroll) {
  return rig.Find(scroll)->GetComponent<game::TradePlayerScroll>()->Contents.get();
}

// Keeps the order of the children, so comparing with a list checks the order of the buttons as
// well as which ones exist.
std::vector<std::string> ButtonNames(GameObject* contents) {
  std::vector<std::string> names;
  for (int i = 0; i < contents->transform().childCount(); ++i)
    names.push_back(contents->transform().GetChild(i)->gameObject().name());
  return names;
}

// Reaches the badge through the button's transform instead of by name, so it is returned even
// while inactive and a test can check that it is hidden. It has to stay the button's first child,
// as its text has to stay the badge's.
GameObject* Badge(TradeRig& rig, const char* button) { return &rig.Find(button)->transform().GetChild(0)->gameObject(); }

std::string BadgeText(TradeRig& rig, const char* button) {
  return Badge(rig, button)->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text();
}

// Angel girls 0, 1 and 2 own 1, 2 and 3 level-1 cards; devil girl 3 owns one actual image.
TradeOptions Collection() {
  // Count entry k goes with picture k - 1: entry 1 for angel girl 0 gives AngelCard0_0, and entry
  // 4 for devil girl 3 gives DevilCard3_3. Girls past the end of a table own nothing.
  TradeOptions o;
  o.angelAmounts = {{0, 1}, {0, 2}, {0, 3}};
  o.devilAmounts = {{}, {}, {}, {0, 0, 0, 0, 1}};
  return o;
}

TEST(CardScroll, ShowsAButtonPerOwnedCardWithItsCount) {
  TradeRig rig(Collection());
  // The whole list is compared, so a button for a girl with a count of zero, or for the devil card
  // of another level, would fail here.
  EXPECT_EQ(ButtonNames(Contents(rig, "OneStarScroll")),
            (std::vector<std::string>{"AngelCard0_0", "AngelCard1_0", "AngelCard2_0"}));
  EXPECT_FALSE(Badge(rig, "AngelCard0_0")->activeSelf()) << "count 1: no badge";
  EXPECT_TRUE(Badge(rig, "AngelCard1_0")->activeSelf());
  EXPECT_EQ(BadgeText(rig, "AngelCard1_0"), "2");
  EXPECT_EQ(BadgeText(rig, "AngelCard2_0"), "3");
  EXPECT_EQ(NameOf(rig.Find("AngelCard1_0")->GetComponent<engine::RawImage>()->texture), "angel/1/0");
}

TEST(CardScroll, AThrowAdjustsTheButtonAndTakesTheCopyOffTheCount) {
  TradeRig rig(Collection());
  rig.FinishOpeningTurn();
  struct Case {
    const char* button;
    int girl;
    bool buttonStays, badgeShown;
    const char* badge;
  };
  // Runs over all throws: each costs kAngelPower[0] = 1, so the expected totals are 1, 2 and 3.
  int cost = 0;
  // The three starting counts cover the three outcomes: 1 to 0 removes the button, 2 to 1 keeps it
  // but hides the badge, 3 to 2 keeps both and the badge reads 2. The badge text of the middle
  // case is not compared, since that badge is hidden.
  for (const Case c : {Case{"AngelCard0_0", 0, false, false, ""}, Case{"AngelCard1_0", 1, true, false, "2"},
                       Case{"AngelCard2_0", 2, true, true, "2"}}) {
    const int before = rig.cards().cardDBs_Angel[static_cast<std::size_t>(c.girl)].currentCardAmount[1];
    rig.Press(c.button);
    cost += kAngelPower[0];
    // The cost, the card list and the count change inside the click itself, so they are checked
    // before any frame runs. The button is looked at one frame later.
    EXPECT_TRUE(rig.tm().isPlayingAnim);
    EXPECT_EQ(rig.tm().playerCost, cost);
    EXPECT_EQ(rig.tm().PlayerTradingCard.back(), game::TradingCard(false, c.girl, 0, 0, kAngelPower[0]));
    EXPECT_EQ(rig.cards().cardDBs_Angel[static_cast<std::size_t>(c.girl)].currentCardAmount[1], before - 1);
    rig.Step();
    ASSERT_EQ(rig.Find(c.button) != nullptr, c.buttonStays) << c.button;
    if (c.buttonStays) {
      EXPECT_EQ(Badge(rig, c.button)->activeSelf(), c.badgeShown) << c.button;
      if (c.badgeShown) {
        EXPECT_EQ(BadgeText(rig, c.button), c.badge);
      }
    }
    // A throw sets isPlayingAnim, so the next card has to wait until the table is handed back.
    rig.FinishOpeningTurn();
    // The trade may be over by now, depending on the opponent's answer; the remaining throws and
    // the rebuild check then have no table to run on.
    if (rig.tm().tradeEnded()) return;
  }
  // Shown again, the scroll is rebuilt from the counts as they are now.
  rig.tm().Rare();
  rig.tm().Normal();
  rig.Step();
  // The counts now stand at 0, 1 and 2, so girl 0 gets no button, girl 1 a button without a badge,
  // and girl 2 a badge of 2.
  EXPECT_EQ(ButtonNames(Contents(rig, "OneStarScroll")), (std::vector<std::string>{"AngelCard1_0", "AngelCard2_0"}));
  EXPECT_FALSE(Badge(rig, "AngelCard1_0")->activeSelf());
  EXPECT_EQ(BadgeText(rig, "AngelCard2_0"), "2");
}

TEST(CardScroll, TabsShowOneScrollAndPointTheScamAtIt) {
  TradeRig rig(Collection());
  rig.tm().Epic();  // a move plays: the tab does nothing
  EXPECT_TRUE(rig.Find("OneStarScroll")->activeSelf());
  rig.FinishOpeningTurn();
  rig.Press("EpicTab");
  EXPECT_TRUE(rig.tm().EpicScroll->activeSelf());
  for (auto* hidden : {&rig.tm().OneStarScroll, &rig.tm().TwoStarScroll, &rig.tm().ThreeStarScroll})
    EXPECT_FALSE((*hidden)->activeSelf()) << (*hidden)->name();
  // The scam button keeps its own reference to a scroll, which has to follow the tab along with
  // the visible one.
  EXPECT_EQ(rig.tm().scamBtn->GetComponent<game::TradingScam>()->scroll.get(), rig.tm().EpicScroll.get());
  EXPECT_EQ(ButtonNames(Contents(rig, "EpicScroll")), (std::vector<std::string>{"DevilCard3_3"}));
  EXPECT_EQ(NameOf(rig.Find("DevilCard3_3")->GetComponent<engine::RawImage>()->texture), "devil/3/3");
  rig.Press("RareTab");
  EXPECT_TRUE(ButtonNames(Contents(rig, "TwoStarScroll")).empty()) << "nobody owns a level-2 card";
  // A scroll above the last picture index offers nothing.
  auto* two = rig.tm().TwoStarScroll->GetComponent<game::TradePlayerScroll>();
  two->cardStar = 4;
  // A scroll reads its star when it is shown, so this one is hidden and shown again to make the
  // new value count.
  rig.tm().Normal();
  rig.tm().Rare();
  rig.Step();
  EXPECT_TRUE(ButtonNames(Contents(rig, "TwoStarScroll")).empty());
}

TEST(CardScroll, DragsSideways) {
  TradeOptions o;
  // Each of the five girls owns a level-1 card on both sides, ten cards in all, which gives the
  // row something to scroll.
  o.angelAmounts = std::vector<std::vector<int>>(5, {0, 1});
  o.devilAmounts = std::vector<std::vector<int>>(5, {0, 1});
  TradeRig rig(o);
  GameObject* contents = Contents(rig, "OneStarScroll");
  rig.Step(2);
  const float before = engine::ui::RectOf(contents)->anchoredPosition().x;
  const Vector2 at = engine::ui::ScreenCenterOf(*engine::ui::RectOf(rig.Find("OneStarScroll")));
  rig.w.Drag(at, at - Vector2{500, 0}, 10);
  rig.Step(2);
  // The pointer travels 500 to the left but only more than 100 is demanded, so the check does not
  // depend on the exact ratio between pointer and content.
  EXPECT_LT(engine::ui::RectOf(contents)->anchoredPosition().x, before - 100);
}

TEST(Scam, AWatchedAdThrowsLineZerosTopPowerBelowStageTen) {
  TradeRig rig({.stage = 4, .withAds = true});
  rig.FinishOpeningTurn();
  // The ad has to be loaded before the press. StepUntil returns the final state of the condition,
  // so running out of frames fails here and not in a later check.
  ASSERT_TRUE(rig.StepUntil([] { return game::ADMob::Instance()->IsRewardedAdLoaded(); }));
  const int before = rig.tm().playerCost;
  rig.Press("ScamButton");
  EXPECT_TRUE(rig.tm().isPlayerScam);
  EXPECT_FALSE(rig.Find("ScamButton")) << "the button is hidden";
  ASSERT_TRUE(rig.StepUntil([&] { return rig.tm().playerScamThrown(); }, 900));
  EXPECT_EQ(rig.tm().PlayerTradingCard.back(), game::TradingCard(true, 1, 3, 10));
  EXPECT_EQ(rig.tm().playerCost, before + 10);
  GameObject* card = rig.tm().ScamCard.get();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->activeSelf()) << "ScamCard names the thrown card, not the template";
  EXPECT_EQ(NameOf(game::CardFace(*card)), "special/0/0");
  EXPECT_EQ(card->transform().parent(), &rig.tm().Table->transform());
  // Once only.
  rig.FinishOpeningTurn();
  // Press finds only visible buttons, so the hidden one is switched on by hand. The three seconds
  // after the press leave time for a second payout, which would show up in the cost.
  rig.tm().scamBtn->SetActive(true);
  rig.Press("ScamButton");
  rig.StepSeconds(3);
  EXPECT_EQ(rig.tm().playerCost, before + 10);
}

TEST(Scam, FromStageTenTheLineIsDrawn) {
  TradeRig rig({.stage = 12, .withAds = true});
  rig.FinishOpeningTurn();
  ASSERT_TRUE(rig.StepUntil([] { return game::ADMob::Instance()->IsRewardedAdLoaded(); }));
  rig.Press("ScamButton");
  ASSERT_TRUE(rig.StepUntil([&] { return rig.tm().playerScamThrown(); }, 900));
  const int cost = rig.tm().PlayerTradingCard.back().cost;
  ASSERT_TRUE(cost >= 10 && cost <= 12);
  EXPECT_EQ(NameOf(game::CardFace(*rig.tm().ScamCard.get())), fmt::format("special/{}/0", cost - 10));
}

TEST(Scam, DoesNothingWhileBothSidesStandOnDeal) {
  TradeRig rig({.withAds = true});
  rig.FinishOpeningTurn();
  // The flags are set directly without starting the end of the trade, so the table stays open and
  // only the refusal of the button is tested.
  rig.tm().playerDeal = rig.tm().enemyDeal = true;
  rig.Press("ScamButton");
  EXPECT_FALSE(rig.tm().isPlayerScam);
  EXPECT_TRUE(rig.Find("ScamButton"));
}

TEST(Scam, AnAdThatNeverPaidRevealsNothingAndLeavesTheTemplateAlone) {
  TradeRig rig;  // no ad manager: no ad can be shown
  rig.FinishOpeningTurn();
  // Until a scam card is thrown, ScamCard names the template. Its address and position are kept
  // here to compare after the ending, when a reveal would have shown or moved it.
  GameObject* templ = rig.tm().ScamCard.get();
  const engine::Vector3 where = templ->transform().position();
  rig.Press("ScamButton");
  EXPECT_TRUE(rig.tm().isPlayerScam);
  EXPECT_FALSE(rig.tm().playerScamThrown());
  rig.tm().playerDeal = rig.tm().enemyDeal = true;
  rig.tm().BeginEndOfTrade();
  ASSERT_TRUE(rig.StepUntil([&] { return rig.tm().EndingUI->activeInHierarchy(); }));
  EXPECT_EQ(rig.tm().ScamCard.get(), templ);
  EXPECT_FALSE(templ->activeSelf());
  EXPECT_EQ(templ->transform().position(), where);
}

TEST(Scam, TheRevealShowsThePlayersCardAndTheOpponentGetsAngry) {
  TradeRig rig({.withAds = true});
  rig.FinishOpeningTurn();
  ASSERT_TRUE(rig.StepUntil([] { return game::ADMob::Instance()->IsRewardedAdLoaded(); }));
  rig.Press("ScamButton");
  ASSERT_TRUE(rig.StepUntil([&] { return rig.tm().playerScamThrown(); }, 900));
  rig.FinishOpeningTurn();
  GameObject* card = rig.tm().ScamCard.get();
  rig.tm().playerDeal = rig.tm().enemyDeal = true;
  rig.tm().BeginEndOfTrade();
  // Both are passing states that may be gone once the ending shows, so they are sampled on every
  // frame and remembered.
  bool reached = false, angry = false;
  // Stops at the ending or after 900 frames; the last expectation tells the two apart.
  for (int i = 0; i < 900 && !rig.tm().EndingUI->activeInHierarchy(); ++i) {
    rig.Step();
    reached |= engine::Vector3::Distance(card->transform().position(), game::TradeManager::kPlayerScamRevealPoint) < 0.5f;
    for (const auto& face : rig.enemy().AngryEmoji) angry |= face->activeSelf();
  }
  EXPECT_TRUE(reached);
  EXPECT_TRUE(angry);
  EXPECT_TRUE(rig.tm().EndingUI->activeInHierarchy());
}

TEST(Scam, ARewardWhileTheOpponentPlaysStartsNoSecondTurn) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  // Stands in for the button press, since this rig has no ads; ThrowScam is then called by hand at
  // the moment the test needs.
  rig.tm().isPlayerScam = true;
  rig.Mark();
  rig.tm().StartEnemyTurn();
  rig.StepSeconds(0.3);
  rig.tm().ThrowScam();  // the ad paid out while the turn plays
  ASSERT_TRUE(rig.tm().playerScamThrown());
  ASSERT_TRUE(rig.StepUntil([&] { return !rig.tm().isPlayingAnim || rig.tm().tradeEnded(); }));
  // Gives a second turn, had one been queued, time to start and log its draw.
  rig.StepSeconds(4);
  int draws = 0;  // every turn at a balance up to 4 logs its draw
  // Counts lines that are exactly one character from 0 to 2, so longer messages do not match. The
  // mark set before the turn keeps the opening draw out.
  for (const std::string& line : rig.LinesSinceMark()) draws += line.size() == 1 && line[0] >= '0' && line[0] <= '2';
  EXPECT_EQ(draws, 1) << "one turn answered";
}

TEST(CardView, DragMovesTheCardWithinItsBounds) {
  TradeRig rig;
  // The view starts hidden, so the search includes inactive objects; ZoomedCard can be found by
  // name only after the view is switched on.
  GameObject* view = &rig->FindObjectOfType<game::PinchToZoom>(true)->gameObject();
  view->SetActive(true);
  GameObject* card = rig.Find("ZoomedCard");
  rig.Step();
  const Vector2 at = engine::ui::ScreenCenterOf(*engine::ui::RectOf(card));
  rig.Mark();
  rig.w.Drag(at, at + Vector2{400, -200}, 10);
  EXPECT_TRUE(rig.Logged("드래그"));
  EXPECT_GT(card->transform().localPosition().x, 0);
  EXPECT_LT(card->transform().localPosition().y, 0);
  // Aims far beyond the bounds on both axes, so the card stops at 300 on each instead of following
  // the pointer.
  rig.w.Drag(at, at + Vector2{4000, 4000}, 10);
  EXPECT_FLOAT_EQ(card->transform().localPosition().x, 300);
  EXPECT_FLOAT_EQ(card->transform().localPosition().y, 300);
}

// Opens the card view for two-finger tests. The view is activated before the card is looked up,
// and one frame runs before any touch arrives.
struct Pinch {
  TradeRig rig;
  GameObject* card;
  game::PinchToZoom* pinch;
  Pinch() {
    rig.w.set_frameTime(0.02);  // one physics step a frame: every finger move is seen once
    pinch = rig->FindObjectOfType<game::PinchToZoom>(true);
    pinch->gameObject().SetActive(true);
    card = rig.Find("ZoomedCard");
    rig.Step();
  }
  // Puts both fingers down or moves them, then runs one frame, so each call is one step of the
  // pinch. The first call of a gesture needs begin set.
  void Fingers(Vector2 a, Vector2 b, bool begin) {
    if (begin) {
      rig->input.InjectTouchBegan(0, a);
      rig->input.InjectTouchBegan(1, b);
    } else {
      rig->input.InjectTouchMoved(0, a);
      rig->input.InjectTouchMoved(1, b);
    }
    rig.Step();
  }
};

TEST(CardView, PinchZoomsInUpToTwiceTheSize) {
  Pinch p;
  p.Fingers({400, 960}, {680, 960}, true);
  EXPECT_TRUE(p.pinch->_isZooming);
  // The gap grows by 200 in one frame, which makes the expected scale about 1.296.
  p.Fingers({300, 960}, {780, 960}, false);
  // Normalised distance 280/540 -> 480/540 at scale 1, times the zoom speed 0.8.
  EXPECT_NEAR(p.card->transform().localScale().x, 1.0f + (480.0f - 280.0f) / 540.0f * 0.8f, 1e-4f);
  // The first pass repeats the last positions; each later one widens the gap by 80, up to 880,
  // enough to reach the cap.
  for (int i = 0; i < 6; ++i) p.Fingers({300.0f - 40 * static_cast<float>(i), 960}, {780.0f + 40 * static_cast<float>(i), 960}, false);
  EXPECT_FLOAT_EQ(p.card->transform().localScale().x, 2.0f);
  p.rig->input.InjectTouchEnded(0, {0, 960});
  p.rig->input.InjectTouchEnded(1, {1080, 960});
  p.rig.Step(2);
  EXPECT_FALSE(p.pinch->_isZooming);
}

TEST(CardView, PinchAtTwiceTheSizeStaysAndOnlyPansWithinHalfTheScreen) {
  Pinch p;
  p.card->transform().set_localScale({2, 2, 2});
  // Over the card: the first finger of a pinch drags nothing.
  p.Fingers({400, 900}, {680, 900}, true);
  p.Fingers({300, 900}, {780, 900}, false);  // spreading: the zoom is clamped, the card stays
  EXPECT_FLOAT_EQ(p.card->transform().localScale().x, 2.0f);
  // The midpoint of the fingers is 540 before and after the spread, so there is nothing to pan by.
  EXPECT_NEAR(engine::ui::RectOf(p.card)->anchoredPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(engine::ui::RectOf(p.card)->anchoredPosition().y, 0.0f, 1e-4f);
  // Both fingers move right together and the gap stays 480, so only the midpoint moves: 800 in
  // all, more than the limit allows.
  for (int i = 1; i <= 8; ++i)
    p.Fingers({300.0f + 100 * static_cast<float>(i), 900}, {780.0f + 100 * static_cast<float>(i), 900}, false);
  // At twice the size the card is 2160 wide on a 1080 screen, leaving 540 to each side.
  EXPECT_FLOAT_EQ(engine::ui::RectOf(p.card)->anchoredPosition().x, (2 * 1080.0f - 1080.0f) / 2);
}

}  // namespace
