/*
 * Passes the press to SpawnScamCard of the scroll set last, along with its own object, which that
 * scroll hides once the scam is accepted.
 */
#include "game/trading/trading_scam.h"

#include "engine/core/debug.h"
#include "game/trading/trade_player_scroll.h"

namespace game {

void TradingScam::CallGenerateScam() {
  engine::GameObject* shown = scroll.get();
  TradePlayerScroll* s = shown ? shown->GetComponent<TradePlayerScroll>() : nullptr;
  if (!s) {
    engine::Debug::LogWarning("TradingScam: no scroll is shown; the scam does not start");
    return;
  }
  s->SpawnScamCard(&gameObject());
}

}  // namespace game
