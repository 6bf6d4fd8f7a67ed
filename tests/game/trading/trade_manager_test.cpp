// The table's state and the player's moves: creation, the first turn, Deal, Nego, Deny, the
// completion of a deal and what it saves, and what happens when the player leaves mid-move.
#include <gtest/gtest.h>

#include <cctype>

#include "engine/physics/rigidbody.h"
#include "game/cards/save_keys.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/slider.h"
#include "game/stage/ui_manager.h"
#include "game/trading/anim_manager.h"
#include "game/trading/object_template.h"
#include "game/trading/value_slider.h"
#include "tests/game/trading/trade_rig.h"

namespace {

using namespace trade_testing;
using game::TradingCard;
namespace keys = game::save_keys;

// Checks the whole chain because the panel registry or its panel may be absent, and uses the state
// in the hierarchy so that a hidden parent counts as not shown.
bool DenialPanelShown() {
  game::UIManager* ui = game::UIManager::Instance();
  return ui && ui->tradeEndingUI && ui->tradeEndingUI->activeInHierarchy();
}

// The four arguments are special, id, star and cost. The five-argument form puts the side before
// the star, so the third argument means a star in one and a side in the other.
TEST(TradingCardRecord, FourArgumentConstructorIsTheAngelSide) {
  const TradingCard four(true, 3, 2, 9);
  EXPECT_EQ(four.side, 0);
  EXPECT_EQ(four.Id(), 3);
  EXPECT_EQ(four.Star(), 2);
  EXPECT_EQ(four.Cost(), 9);
  EXPECT_TRUE(four.IsSpecial());
  const TradingCard five(false, 1, 1, 3, 7);
  EXPECT_EQ(five.Side(), 1);
  EXPECT_EQ(five.Star(), 3);
  EXPECT_EQ(five.Cost(), 7);
}

TEST(TradeManagerCreation, MarksTheTradeAndReadsTheStage) {
  TradeRig rig({.stage = 7});
  EXPECT_EQ(rig.tm().isTradeUI, 1);
  // The mark is in the save as soon as the table exists, before a move is made; the fallback of -1
  // tells a missing key from a stored 0.
  EXPECT_EQ(rig.store->Load<int>(keys::kIsTradeUI).value_or(-1), 1);
  EXPECT_EQ(rig.tm().StageNum, 7);
  EXPECT_EQ(rig->application.targetFrameRate, 60);
  EXPECT_FALSE(rig.tm().isEnemyScam) << "the scene lets the opponent scam";
}

TEST(TradeManagerCreation, AMissingStageNumberReadsAsStageZero) {
  // An empty option leaves the key out of the save altogether, which differs from storing stage 0.
  TradeRig rig({.stage = std::nullopt});
  EXPECT_EQ(rig.tm().StageNum, 0);
  EXPECT_FALSE(rig.store->KeyExists(keys::kStageNum)) << "reading the stage writes nothing";
}

TEST(TradeManagerCreation, ASecondTableDestroysItsOwnObject) {
  TradeRig rig;
  game::TradeManager* first = &rig.tm();
  engine::GameObject* extra = rig->CreateGameObject("SecondTable");
  extra->AddComponent<game::TradeManager>();
  // The extra object is looked for after one frame, which gives its destruction time to take
  // effect.
  rig.Step();
  EXPECT_EQ(game::TradeManager::Instance(), first);
  EXPECT_EQ(rig.Find("SecondTable"), nullptr);
}

TEST(ValueSlider, ShowsTheBalanceClampedToTen) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  auto* slider = rig.Find("Balance")->GetComponent<engine::Slider>();
  struct Case {
    int enemy, player;
    float shown;
  };
  // The slider shows enemy minus player: 25 - 0 is cut to 10, 0 - 40 to -10, while 7 - 4 = 3
  // passes unchanged.
  for (const Case c : {Case{25, 0, 10}, Case{0, 40, -10}, Case{7, 4, 3}, Case{10, 10, 0}}) {
    rig.tm().enemyCost = c.enemy;
    rig.tm().playerCost = c.player;
    rig.Step(3);
    EXPECT_FLOAT_EQ(slider->value(), c.shown) << c.enemy << " - " << c.player;
  }
}

// The checks fall at 1.9 s with nothing thrown, 2.1 s with a card, 2.9 s with the table still
// taken and 3.1 s with it handed back.
TEST(TradeStart, TheOpponentThrowsACardTwoSecondsInAndHandsBackASecondLater) {
  TradeRig rig;
  EXPECT_TRUE(rig.tm().isPlayingAnim);
  rig.StepSeconds(1.9);
  EXPECT_TRUE(rig.tm().OpponentTradingCard.empty() && !rig.tm().EnemyScamCard);
  rig.StepSeconds(0.2);
  // The first card can be a normal one or the scam card, and these are kept in different places,
  // so either counts.
  const bool thrown = rig.tm().OpponentTradingCard.size() == 1 || rig.tm().EnemyScamCard;
  ASSERT_TRUE(thrown) << "a card 2 s after the start";
  EXPECT_GT(rig.tm().enemyCost, 0);
  EXPECT_TRUE(rig.tm().isPlayingAnim);
  rig.StepSeconds(0.8);
  EXPECT_TRUE(rig.tm().isPlayingAnim);
  rig.StepSeconds(0.2);
  EXPECT_FALSE(rig.tm().isPlayingAnim) << "handed back a little over a second after the throw";
}

TEST(PlayerMoves, AreIgnoredWhileAMovePlays) {
  TradeRig rig;
  // The rig starts inside the opponent's opening turn, so the table is already taken when the
  // buttons are pressed.
  ASSERT_TRUE(rig.tm().isPlayingAnim);
  rig.Press("Deal");
  rig.Press("Nego");
  rig.Press("Deny");
  EXPECT_FALSE(rig.tm().playerDeal);
  EXPECT_FALSE(rig.tm().isNego);
  EXPECT_FALSE(rig.tm().tradeEnded());
}

TEST(PlayerMoves, NegoAsksAndTheOpponentAnswers) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  // Starts from a standing Deal to show that asking for more withdraws it.
  rig.tm().playerDeal = true;
  rig.Press("Nego");
  EXPECT_FALSE(rig.tm().playerDeal);
  // Checked without stepping a frame: the press itself sets the request and takes the table, which
  // keeps a second move from starting before the opponent answers.
  EXPECT_TRUE(rig.tm().isNego);
  EXPECT_TRUE(rig.tm().isPlayingAnim);
  EXPECT_TRUE(rig.tm().GetComponent<game::AnimManager>()->PlayerArm->GetBool("isNego"));
  EXPECT_TRUE(rig.StepUntil([&] { return !rig.tm().isPlayingAnim; }));
}

TEST(PlayerMoves, DealAfterTheOpponentDealtEndsTheTradeASecondLater) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  // With the opponent already on Deal, the player's press is the second one and closes the trade
  // instead of starting an opponent turn.
  rig.tm().enemyDeal = true;
  rig.Mark();
  rig.Press("Deal");
  EXPECT_TRUE(rig.Logged("End"));
  engine::GameObject* table = rig.tm().Table.get();
  rig.StepSeconds(0.9);
  EXPECT_TRUE(table->transform().rotation().ApproximatelyEquals(engine::Quaternion::identity(), 1e-6f))
      << "the table waits for the push animation";
  // This brings the time to about 1.2 s after the press, past the one-second wait, so the turn
  // towards 180 degrees has begun but is not finished.
  rig.StepSeconds(0.3);
  EXPECT_GT(table->transform().eulerAngles().y, 1.0f) << "EndOfTrade turns the table";
  for (const std::string& line : rig.LinesSinceMark()) EXPECT_NE(line, "Nego") << "no opponent turn started";
  EXPECT_TRUE(rig.StepUntil([&] { return rig.tm().EndingUI->activeInHierarchy(); }));
  EXPECT_TRUE(rig.tm().dealSaved());
  EXPECT_TRUE(rig.tm().isPlayingAnim) << "after a deal the table stays taken";
  EXPECT_TRUE(table->transform().rotation().ApproximatelyEquals(engine::Quaternion::Euler(0, 180, 0), 1e-6f));
}

TEST(PlayerMoves, DenyShowsTheEndingPanelAfterOneAndAHalfSecondsAndSavesNothing) {
  TradeRig rig({.angelAmounts = {{0, 2}}});
  rig.FinishOpeningTurn();
  rig.Press("AngelCard0_0");  // an offered copy leaves the in-memory count only
  // Used a second time here, to wait until the opponent has answered the offer and the table is
  // free again.
  rig.FinishOpeningTurn();
  // Taken after the offer, so the comparison below covers just the Deny and the Deal pressed
  // behind the panel.
  const auto before = rig.SaveSnapshot();
  rig.Press("Deny");
  EXPECT_TRUE(rig.tm().isPlayingAnim);
  rig.StepSeconds(1.45);
  EXPECT_FALSE(DenialPanelShown());
  rig.StepSeconds(0.1);
  EXPECT_TRUE(DenialPanelShown());
  // Behind the panel the table takes no more moves: a Deal credits and saves nothing.
  rig.tm().isPlayingAnim = false;
  // With the table marked free and the opponent on Deal, the ended trade is the one thing left to
  // refuse the press.
  rig.tm().enemyDeal = true;
  rig.Press("Deal");
  rig.StepSeconds(6);
  EXPECT_FALSE(rig.tm().EndingUI->activeInHierarchy());
  EXPECT_EQ(rig.SaveSnapshot(), before);
  rig.Press("DenialBackToRun");
  rig.Step();
  EXPECT_EQ(rig.scene(), "GameScene");
}

// Stars 1, 1 and 3 for angel girl 2 and devil girl 0.
void LayOutTheCreditingExample(TradeRig& rig) {
  auto& table = rig.tm();
  // Replaces the records of whatever the opponent has thrown so far, so the credited cards are
  // known whatever it drew. The arguments after the first are id, side, star and cost.
  table.OpponentTradingCard = {TradingCard(true, 2, 0, 1, 2), TradingCard(true, 2, 0, 1, 2),
                               TradingCard(true, 0, 1, 3, 5)};
}

TEST(EndOfTrade, CreditsTheOpponentsCardsAndSavesAllFourLists) {
  // The index in each list is the star level. Angel girl 2 starts with one star-1 card and gains
  // two, giving 3; devil girl 0 starts with two star-3 cards and gains one, also giving 3.
  TradeRig rig({.angelAmounts = {{}, {0, 2}, {0, 1, 0, 0, 0}}, .devilAmounts = {{0, 0, 0, 2, 0}}});
  rig.FinishOpeningTurn();
  rig.Press("AngelCard1_0");  // one copy of angel girl 1's level-1 card goes on the table
  rig.FinishOpeningTurn();
  // The opponent's answer is drawn and may be a denial, after which there is no deal left to
  // check.
  if (rig.tm().tradeEnded()) GTEST_SKIP() << "the opponent ended the trade";
  // The save may not hold this list yet, so the stored count is read only when the key exists, and
  // it must then still be 2.
  EXPECT_FALSE(rig.store->KeyExists(keys::kCardDBsAngel) &&
               rig.Stored(keys::kCardDBsAngel)[1].currentCardAmount[1] != 2)
      << "an offer saves nothing by itself";
  LayOutTheCreditingExample(rig);
  // Both deals are set directly and the ending is started by hand, so the opponent gets no turn in
  // which to add to the cards laid out above.
  rig.tm().playerDeal = rig.tm().enemyDeal = true;
  rig.tm().BeginEndOfTrade();
  ASSERT_TRUE(rig.StepUntil([&] { return rig.tm().dealSaved(); }));
  const std::vector<game::CardDB> angel = rig.Stored(keys::kCardDBsAngel);
  const std::vector<game::CardDB> devil = rig.Stored(keys::kCardDBsDevil);
  // The options gave lists for three girls at most, yet the save holds an entry for all five.
  ASSERT_EQ(angel.size(), 5u);
  EXPECT_EQ(angel[2].currentCardAmount, (std::vector<int>{0, 3, 0, 0, 0}));
  EXPECT_EQ(devil[0].currentCardAmount, (std::vector<int>{0, 0, 0, 3, 0}));
  EXPECT_EQ(angel[1].currentCardAmount[1], 1) << "the offered copy is gone";
  EXPECT_TRUE(rig.store->KeyExists(keys::kCardDB));
  EXPECT_TRUE(rig.store->KeyExists(keys::kOpponentCardDB));
  // The saved list and the one in memory must agree, or the two would drift apart at the next
  // load.
  EXPECT_EQ(angel, rig.cards().cardDBs_Angel);
}

TEST(EndOfTrade, ShowsTheWonCardsInTheOrderThrown) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  LayOutTheCreditingExample(rig);
  rig.tm().playerDeal = rig.tm().enemyDeal = true;
  rig.tm().BeginEndOfTrade();
  ASSERT_TRUE(rig.StepUntil([&] { return rig.tm().EndingUI->activeInHierarchy(); }));
  engine::GameObject* content = rig.Find("Content");
  ASSERT_EQ(content->transform().childCount(), 3);
  // The names are side, girl and star counted from zero, so a star-1 card ends in 0 and the star-3
  // card in 2. The two equal cards are shown separately, not merged into one.
  const char* expected[3] = {"angel/2/0", "angel/2/0", "devil/0/2"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(NameOf(content->transform().GetChild(i)->gameObject().GetComponent<engine::RawImage>()->texture),
              expected[i]);
  rig.Press("DealBackToRun");
  rig.Step();
  EXPECT_EQ(rig.scene(), "GameScene");
}

TEST(EndOfTrade, WithTheOpponentsScamFlagButNoScamCardSkipsTheReveal) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  rig.tm().isEnemyScam = true;
  // The flag alone does not mean a card lies on the table, since the slot may be empty; the ending
  // has to go on to its panel in that case too.
  rig.tm().EnemyScamCard = nullptr;
  rig.tm().playerDeal = rig.tm().enemyDeal = true;
  rig.tm().BeginEndOfTrade();
  EXPECT_TRUE(rig.StepUntil([&] { return rig.tm().EndingUI->activeInHierarchy(); }));
}

TEST(EndOfTrade, RevealsTheOpponentsScamCardAndThrowsItAway) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  // Made as a child of the table, like a card that was really thrown, so the detaching checked
  // below has something to undo.
  engine::GameObject* scam = game::CloneTemplate(rig.world(), rig.enemy().ScamCard.get(), &rig.tm().Table->transform());
  scam->transform().set_position({0, -24.9f, 3});
  rig.tm().EnemyScamCard = scam;
  rig.tm().isEnemyScam = true;
  rig.tm().playerDeal = rig.tm().enemyDeal = true;
  rig.Mark();
  rig.tm().BeginEndOfTrade();
  // Waits until the card is within half a metre of the reveal point, because the checks that
  // follow describe it while it is being held up.
  ASSERT_TRUE(rig.StepUntil([&] {
    return engine::Vector3::Distance(scam->transform().position(), game::TradeManager::kEnemyScamRevealPoint) < 0.5f;
  }));
  EXPECT_EQ(scam->transform().parent(), nullptr) << "detached from the table";
  // Kinematic while it is being shown, so gravity and contacts do not move it off its path. By the
  // time the ending panel is up it is a moving body again, which is what lets it be thrown.
  EXPECT_TRUE(scam->GetComponent<engine::Rigidbody>()->isKinematic());
  ASSERT_TRUE(rig.StepUntil([&] { return rig.tm().EndingUI->activeInHierarchy(); }));
  EXPECT_FALSE(scam->GetComponent<engine::Rigidbody>()->isKinematic());
  // The flip logs the card's Euler x before every test.
  int angles = 0;
  // A line that starts with a digit is taken as an angle. More than three of them show that the
  // flip ran over several steps instead of jumping to its end.
  for (const std::string& line : rig.LinesSinceMark())
    if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) != 0)) ++angles;
  EXPECT_GT(angles, 3);
}

// Half a second into a deal the table is still waiting to turn, and 1.5 s after Nego the
// opponent's answer may still be under way, so both exits cut off running work.
TEST(LeavingTheTable, MidTurnAndMidDealStopsEverythingHarmlessly) {
  for (const bool duringDeal : {false, true}) {
    TradeRig rig;
    rig.FinishOpeningTurn();
    if (duringDeal) {
      rig.tm().playerDeal = rig.tm().enemyDeal = true;
      rig.tm().BeginEndOfTrade();
      rig.StepSeconds(0.5);
    } else {
      rig.Press("Nego");
      rig.StepSeconds(1.5);
    }
    rig->sceneManager.LoadScene("GameScene");
    // Long enough for routines left over from the trade to have fired on objects that are gone.
    rig.StepSeconds(8);
    // The static instance has to be cleared with its scene, or the next table would take itself
    // for a second one and destroy its own object.
    EXPECT_EQ(game::TradeManager::Instance(), nullptr);
    EXPECT_EQ(rig.scene(), "GameScene");
  }
}

}  // namespace
