/*
 * Hands the IRunner found on the touching object or its parents to the assigned enemy; without an
 * enemy it only logs a warning.
 */
#include "game/running/enemy_trigger.h"

#include "engine/core/debug.h"

namespace game {

void EnemyTrigger::OnHitWithRunner(engine::GameObject& runner) {
  Enemy* target = enemy.get();
  if (!target) {
    engine::Debug::LogWarning("Enemy를 지정해 주세요.");
    return;
  }
  target->ChasePlayer(runner.GetComponentInParent<IRunner>());
}

}  // namespace game
