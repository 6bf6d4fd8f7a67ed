#pragma once
// On the runner's root: while the runner runs, fires a clone of its projectile template from the
// character's position every Period seconds, pointing along the runner's heading. Pickups add
// one each; they all shoot independently.
#include "engine/core/world.h"
#include "game/running/i_projectile_shooter.h"
#include "game/running/i_runner.h"

namespace game {

class AutoProjectileShooter : public engine::Behaviour, public IProjectileShooter {
 public:
  /// What a shooter starts with when nobody configured it before its first frame.
  static constexpr float kDefaultPeriod = 0.7f;
  static constexpr engine::Vector3 kDefaultOffset{0, 0.6f, 0};
  static constexpr int kDefaultDamage = 1;
  static constexpr float kDefaultSpeed = 30.0f;

  engine::InterfaceRef<IRunner> _runner;
  /// Time gathered toward the next shot.
  float _timer = 0;
  /// Must carry an IProjectile.
  engine::PrefabPtr projectileObject;

  float Period() const override { return period_; }
  void SetPeriod(float value) override { period_ = value; }
  engine::Vector3 Offset() const override { return offset_; }
  void SetOffset(engine::Vector3 value) override { offset_ = value; }
  int Damage() const override { return damage_; }
  void SetDamage(int value) override { damage_ = value; }
  float ProjectileSpeed() const override { return projectileSpeed_; }
  void SetProjectileSpeed(float value) override { projectileSpeed_ = value; }

  void SetProjectile(engine::PrefabPtr projectile, float period, engine::Vector3 offset, int damage,
                     float speed) override;
  void Shoot() override;

  void Start() override;
  void Update() override;
  void HashState(engine::StateHasher& h) const override;

 private:
  float period_ = 0;
  engine::Vector3 offset_{};
  int damage_ = 0;
  float projectileSpeed_ = 0;
  // Set once SetProjectile has applied a whole setting: a pickup configures the shooter it adds
  // before that shooter's first frame, and the first frame must not undo it.
  bool configured_ = false;
};

}  // namespace game
