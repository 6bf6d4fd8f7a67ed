// The opponent's turn by the balance of the table, its faces, its scam card and its deal while
// the player stands on Deal.
#include <gtest/gtest.h>

#include <set>

#include "game/stage/ui_manager.h"
#include "tests/game/trading/trade_rig.h"

namespace {

using namespace trade_testing;

// What one opponent turn showed. The draw, nego, deal and deny are read from the log, thrown from
// the cards held before and after, and the faces from looking at them on every frame.
struct Turn {
  int r1 = -1;  // the logged draw, or -1
  bool nego = false, deal = false, deny = false, thrown = false;
  bool smiled = false, angry = false;
};

bool AnyShown(const std::array<engine::Ref<engine::GameObject>, 3>& faces) {
  for (const auto& f : faces)
    if (f && f->activeSelf()) return true;
  return false;
}

// One opponent turn at the balance enemy - player, with the given Nego and patience.
Turn PlayAt(TradeRig& rig, int enemy, int player, bool nego = false) {
  // The caller's playerDeal is left as it stands, which lets a test run the turn while the player
  // is already on Deal.
  auto& tm = rig.tm();
  tm.enemyCost = enemy;
  tm.playerCost = player;
  tm.isNego = nego;
  // Cleared so that a deal from an earlier turn does not carry over into this one.
  tm.enemyDeal = false;
  // Normal cards go into the list and the scam card into its own slot, so both are noted before
  // the turn to tell afterwards whether something was thrown.
  const std::size_t cardsBefore = tm.OpponentTradingCard.size();
  const bool scamBefore = static_cast<bool>(tm.EnemyScamCard);
  rig.Mark();
  Turn t;
  tm.StartEnemyTurn();
  // Ends when the table is handed back or the trade is over, since after a finished trade
  // isPlayingAnim can stay true. The faces are hidden again later, so they have to be sampled
  // during the turn.
  for (int i = 0; i < 1200 && (tm.isPlayingAnim && !tm.tradeEnded()); ++i) {
    rig.Step();
    t.smiled |= AnyShown(rig.enemy().SmileEmoji);
    t.angry |= AnyShown(rig.enemy().AngryEmoji);
  }
  for (const std::string& line : rig.LinesSinceMark()) {
    // Only the first line that is a lone 0, 1 or 2 is taken, so a later one cannot replace the
    // draw.
    if (line.size() == 1 && line[0] >= '0' && line[0] <= '2' && t.r1 < 0) t.r1 = line[0] - '0';
    t.nego |= line == "Nego";
    t.deal |= line == "Deal";
    t.deny |= line == "Deny";
  }
  t.thrown = tm.OpponentTradingCard.size() > cardsBefore || (!scamBefore && tm.EnemyScamCard);
  return t;
}

// Draw 0 negotiates, 1 throws a card and 2 deals, the same at balances 0, 2 and 4. Turns repeat
// until all three draws have come up, 40 at most.
TEST(EnemyTurn, BalanceZeroToFourFollowsTheLoggedDraw) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  for (const int balance : {0, 2, 4}) {
    std::set<int> seen;
    for (int i = 0; i < 40 && seen.size() < 3; ++i) {
      const Turn t = PlayAt(rig, 10 + balance, 10);
      ASSERT_GE(t.r1, 0) << "r1 is logged at balance " << balance;
      seen.insert(t.r1);
      EXPECT_EQ(t.nego, t.r1 == 0) << balance;
      EXPECT_EQ(t.thrown, t.r1 == 1) << balance;
      EXPECT_EQ(t.deal, t.r1 == 2) << balance;
      EXPECT_FALSE(rig.tm().isPlayingAnim) << "handed back";
      EXPECT_FALSE(t.smiled || t.angry);
    }
    EXPECT_EQ(seen.size(), 3u) << "every draw seen at balance " << balance;
  }
}

// The balance is enemy minus player, so a negative one favours the player: 3 - 5 = -2 is dealt
// without a smile and 4 - 10 = -6 with one.
TEST(EnemyTurn, ABalanceForThePlayerIsDealtSmilingFromMinusFour) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  const Turn small = PlayAt(rig, 3, 5);  // -2
  EXPECT_TRUE(small.deal);
  EXPECT_FALSE(small.smiled);
  EXPECT_GE(small.r1, 0) << "r1 is drawn and logged at any balance up to 4";
  const Turn big = PlayAt(rig, 4, 10);  // -6
  EXPECT_TRUE(big.deal);
  EXPECT_TRUE(big.smiled);
  EXPECT_TRUE(rig.tm().enemyDeal);
  EXPECT_FALSE(AnyShown(rig.enemy().SmileEmoji)) << "the faces go away again";
}

// Each negotiation at this balance uses up one unit of patience, so the count goes from 0 to 4 in
// four turns. On the fifth the opponent denies, throws or deals instead.
TEST(EnemyTurn, BalanceFiveFourTurnsRunningNegotiatesThenDraws) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  rig.enemy().endureCount = 0;
  for (int i = 1; i <= 4; ++i) {
    const Turn t = PlayAt(rig, 15, 10);
    EXPECT_TRUE(t.nego);
    EXPECT_FALSE(t.angry) << "a balance of 5 shows no anger";
    EXPECT_EQ(t.r1, -1) << "no r1 above a balance of 4";
    EXPECT_EQ(rig.enemy().endureCount, i);
  }
  const Turn fifth = PlayAt(rig, 15, 10);
  EXPECT_FALSE(fifth.nego);
  EXPECT_TRUE(fifth.deny || fifth.thrown || fifth.deal);
  // A deal resets the patience count; a throw or a denial takes it from 4 to 5.
  EXPECT_EQ(rig.enemy().endureCount, fifth.deal ? 0 : 5);
}

TEST(EnemyTurn, SixOrMoreShowsTheAngryFaces) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  // One is well below 4, so at 20 - 10 = 10 the opponent still negotiates and the count goes to 2.
  rig.enemy().endureCount = 1;
  const Turn t = PlayAt(rig, 20, 10);
  EXPECT_TRUE(t.angry);
  EXPECT_TRUE(t.nego);
  EXPECT_EQ(rig.enemy().endureCount, 2);
}

TEST(EnemyTurn, WithItsScamOnTheTableItNeverDeniesOnceItsPatienceIsGone) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  rig.tm().isEnemyScam = true;
  for (int i = 0; i < 12; ++i) {
    // Set again before each turn, because the turn itself changes the count; at 4 the opponent has
    // stopped negotiating.
    rig.enemy().endureCount = 4;
    const Turn t = PlayAt(rig, 18, 10);
    EXPECT_FALSE(t.deny);
    EXPECT_TRUE(t.thrown || t.deal);
    ASSERT_FALSE(rig.tm().tradeEnded());
  }
}

TEST(EnemyTurn, WithoutItsScamPatienceGoneEndsInADenialThatTakesNoMoreMoves) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  bool denied = false;
  // The denial is one of several outcomes, so turns are played until it comes up.
  for (int i = 0; i < 30 && !denied; ++i) {
    rig.tm().isEnemyScam = false;  // again each turn: a scam card thrown on the way would rule out the denial
    rig.enemy().endureCount = 4;
    denied = PlayAt(rig, 18, 10).deny;
  }
  ASSERT_TRUE(denied);
  game::UIManager* ui = game::UIManager::Instance();
  EXPECT_TRUE(ui->tradeEndingUI->activeInHierarchy());
  EXPECT_TRUE(rig.tm().tradeEnded());
  // The player stands on Deal behind the panel: nothing is credited or saved.
  const auto before = rig.SaveSnapshot();
  // Set by hand so that this Deal would complete the trade if the table still took moves; the
  // eight seconds that follow leave time for an ending to show.
  rig.tm().enemyDeal = true;
  rig.Press("Deal");
  rig.StepSeconds(8);
  EXPECT_FALSE(rig.tm().playerDeal);
  EXPECT_FALSE(rig.tm().EndingUI->activeInHierarchy());
  EXPECT_EQ(rig.SaveSnapshot(), before);
}

// At 4 - 7 = -3 the opponent answers the pending Nego with exactly one of a deal or a card. Both
// answers have to turn up within the 15 turns.
TEST(EnemyTurn, APendingNegoAgainstItDealsOrThrowsAndIsAnswered) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  bool dealt = false, threw = false;
  for (int i = 0; i < 15; ++i) {
    const Turn t = PlayAt(rig, 4, 7, true);
    EXPECT_TRUE(t.deal != t.thrown) << "a deal or a card";
    EXPECT_FALSE(t.nego || t.smiled);
    EXPECT_FALSE(rig.tm().isNego) << "the Nego is answered";
    dealt |= t.deal;
    threw |= t.thrown;
  }
  EXPECT_TRUE(dealt && threw);
}

TEST(EnemyTurn, ItsDealWhileThePlayerStandsOnDealCompletesTheTrade) {
  TradeRig rig;
  rig.FinishOpeningTurn();
  // Stands before the turn starts, so the opponent's deal is the second of the two and closes the
  // trade at once.
  rig.tm().playerDeal = true;
  const Turn t = PlayAt(rig, 3, 5);
  EXPECT_TRUE(t.deal);
  EXPECT_TRUE(rig.Logged("End"));
  EXPECT_TRUE(rig.tm().isPlayingAnim) << "the end of the trade is running";
  EXPECT_TRUE(rig.tm().tradeEnded());
  EXPECT_TRUE(rig.StepUntil([&] { return rig.tm().EndingUI->activeInHierarchy(); }));
}

TEST(EnemyCards, TopCardsStayInsideAShortListAndTheScamComesOnce) {
  // With one girl per side the only valid id is 0, so a pick of top cards that reached past the
  // list would show up as another id.
  TradeRig rig({.girls = 1});
  rig.FinishOpeningTurn();
  std::set<int> stars;
  for (int i = 0; i < 40; ++i) {
    rig.enemy().StartCoroutine(rig.enemy().SpawnCard());
    rig.StepSeconds(2.1);
  }
  for (const game::TradingCard& c : rig.tm().OpponentTradingCard) {
    EXPECT_EQ(c.id, 0);
    EXPECT_TRUE(c.star >= 1 && c.star <= 3);
    stars.insert(c.star);
  }
  EXPECT_TRUE(stars.count(3)) << "star-3 cards were drawn";
  int scams = 0;
  // The scam card is counted by its name on the table, over all 40 throws.
  for (engine::GameObject* card : CardsOn(*rig.tm().Table.get())) scams += card->name() == "EnemyScamCard";
  EXPECT_LE(scams, 1);
  // The card objects and their records must grow together, one object per record.
  EXPECT_EQ(rig.tm().EnemyCards.size(), rig.tm().OpponentTradingCard.size());
}

}  // namespace
