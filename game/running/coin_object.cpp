/*
 * Deactivates the coin on touch instead of destroying it, so Initialize can bring the same object
 * back.
 */
#include "game/running/coin_object.h"

#include "game/running/runner_money.h"

namespace game {

void CoinObject::Initialize() { gameObject().SetActive(true); }

void CoinObject::OnHitWithRunner(engine::GameObject& runner) {
  if (auto* money = runner.GetComponent<RunnerMoney>()) AddMoney(*money, 1);
  gameObject().SetActive(false);
}

}  // namespace game
