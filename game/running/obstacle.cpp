/*
 * Charges runners that have a RunnerMoney, uses up shots that hit it, and keeps turning in physics
 * steps.
 */
#include "game/running/obstacle.h"

#include "game/running/i_projectile.h"
#include "game/running/runner_money.h"

namespace game {

void Obstacle::OnHitWithRunner(engine::GameObject& runner) {
  if (auto* money = runner.GetComponent<RunnerMoney>()) AddMoney(*money, -moneyDecrement);
}

void Obstacle::OnHitWithProjectile(IProjectile& projectile) { projectile.Destroy(); }

void Obstacle::FixedUpdate() {
  // Scaled by the step length: 1080 degrees per second at a step of 0.02 seconds is 21.6 degrees.
  transform().Rotate({0, 0, rotationSpeed * world().time.fixedDeltaTime()}, engine::Space::Self);
}

}  // namespace game
