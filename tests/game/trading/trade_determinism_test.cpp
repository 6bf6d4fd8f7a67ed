// A seeded trade, played by script, repeats exactly; and every card thrown comes to rest on the
// table top (none falls through, none flies off) before the player moves again.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "game/content/trade_table_art.h"
#include "tests/game/trading/trade_rig.h"

namespace {

using namespace trade_testing;
namespace art = game::content::trade_art;

TradeOptions Seeded(std::uint64_t seed) {
  TradeOptions o;
  o.seed = seed;
  o.angelAmounts = std::vector<std::vector<int>>(5, {0, 3, 1});
  o.devilAmounts = std::vector<std::vector<int>>(5, {0, 2, 0, 1});
  return o;
}

// Offers, negotiates and deals by a fixed script until the trade ends; after every turn each
// card on the table must lie still on its top.
std::uint64_t PlayScriptedTrade(std::uint64_t seed, int& cardsChecked) {
  TradeRig rig(Seeded(seed));
  rig.FinishOpeningTurn();
  const char* script[] = {"AngelCard0_0", "Nego", "AngelCard1_0", "AngelCard2_0", "Nego", "Deal", "Nego", "Deal"};
  for (const char* move : script) {
    if (rig.tm().tradeEnded()) break;
    rig.Press(move);
    rig.StepUntil([&] { return !rig.tm().isPlayingAnim || rig.tm().tradeEnded(); });
    if (rig.tm().tradeEnded()) break;
    rig.StepSeconds(2);  // a card thrown at the end of the turn settles
    for (engine::GameObject* card : CardsOn(*rig.tm().Table.get())) {
      const engine::Vector3 p = card->transform().position();
      auto* body = card->GetComponent<engine::Rigidbody>();
      // On the top or on other cards, not through it and not in the air.
      EXPECT_GT(p.y, art::kTableTop) << card->name();
      EXPECT_LT(p.y, art::kTableTop + 0.6f) << card->name();
      EXPECT_LT(std::fabs(p.x), art::kTableSize * 0.5f) << card->name();
      EXPECT_LT(std::fabs(p.z - art::kTableCentreZ), art::kTableSize * 0.5f) << card->name();
      EXPECT_LT(body->velocity().magnitude(), 0.05f) << card->name();
      ++cardsChecked;
    }
  }
  rig.StepSeconds(12);
  return rig->StateHash();
}

TEST(TradeDeterminism, ASeededTradeEndsInTheSameStateTwice) {
  int checked = 0;
  const std::uint64_t first = PlayScriptedTrade(11, checked);
  const std::uint64_t again = PlayScriptedTrade(11, checked);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, PlayScriptedTrade(12, checked)) << "the hash follows the trade";
  EXPECT_GT(checked, 6) << "cards were thrown and checked";
}

}  // namespace
