/*
 * Rewrites the status label on every Update from TradeManager's state, testing tradeEnded before
 * isPlayingAnim so that a finished trade is not shown as the dealer's move.
 */
#include "game/trading/trade_status_text.h"

#include <fmt/format.h>

#include "game/trading/trade_manager.h"

namespace game {

void TradeStatusText::Update() {
  engine::Text* text = label.get();
  TradeManager* tm = TradeManager::Instance();
  if (!text || !tm) return;
  const char* whose = tm->tradeEnded() ? "The trade is over" : tm->isPlayingAnim ? "The dealer plays..." : "Your move";
  text->set_text(fmt::format("{}\nYou offer {}  -  Dealer offers {}", whose, tm->playerCost, tm->enemyCost));
}

}  // namespace game
