#pragma once
// Something on the runner that fires projectiles; upgrades change it through these values.
#include "engine/core/prefab.h"
#include "engine/math/vector.h"

namespace game {

class IProjectileShooter {
 public:
  virtual ~IProjectileShooter() = default;
  /// Seconds between two shots.
  virtual float Period() const = 0;
  virtual void SetPeriod(float value) = 0;
  /// Added to the character's world position to get the muzzle, in world coordinates.
  virtual engine::Vector3 Offset() const = 0;
  virtual void SetOffset(engine::Vector3 value) = 0;
  virtual int Damage() const = 0;
  virtual void SetDamage(int value) = 0;
  virtual float ProjectileSpeed() const = 0;
  virtual void SetProjectileSpeed(float value) = 0;
  virtual void SetProjectile(engine::PrefabPtr projectile, float period, engine::Vector3 offset, int damage,
                             float speed) = 0;
  virtual void Shoot() = 0;
};

}  // namespace game
