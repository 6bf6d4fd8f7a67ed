/*
 * Shows the difference of the two sums on the slider found in Start: opponent 14 against player 2
 * gives 12, clamped to 10.
 */
#include "game/trading/value_slider.h"

#include <algorithm>

#include "game/trading/trade_manager.h"

namespace game {

void ValueSlider::Start() { slider = GetComponent<engine::Slider>(); }

void ValueSlider::FixedUpdate() {
  engine::Slider* s = slider.get();
  TradeManager* tm = TradeManager::Instance();
  if (!s || !tm) return;
  const float balance = static_cast<float>(tm->enemyCost - tm->playerCost);
  s->set_value(std::clamp(balance, -kLimit, kLimit));
}

}  // namespace game
