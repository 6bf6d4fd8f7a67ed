/*
 * Adds a new AutoProjectileShooter at each touch, so the shooters of several items add up, then
 * deactivates the item until Initialize.
 */
#include "game/running/projectile_item.h"

#include "game/running/auto_projectile_shooter.h"

namespace game {

void ProjectileItem::Initialize() { gameObject().SetActive(true); }

void ProjectileItem::OnHitWithRunner(engine::GameObject& runner) {
  auto* shooter = runner.AddComponent<AutoProjectileShooter>();
  shooter->SetProjectile(projectileOriginal, period, offset, damage, projectileSpeed);
  gameObject().SetActive(false);
}

}  // namespace game
