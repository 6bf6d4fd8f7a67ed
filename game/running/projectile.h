#pragma once
// A shot: flies straight ahead along its own forward axis and removes itself after LifeSpan
// seconds, counted in physics steps. What it flies into hears of it as a projectile hit.
#include "engine/core/world.h"
#include "game/running/i_projectile.h"

namespace game {

class Projectile : public engine::Behaviour, public IProjectile {
 public:
  static constexpr float LifeSpan = 1.5f;

  /// Seconds alive.
  float _timer = 0;

  float Speed() const override { return speed_; }
  void SetSpeed(float value) override { speed_ = value; }
  int Damage() const override { return damage_; }
  void SetDamage(int value) override { damage_ = value; }
  void Destroy() override;

  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void HashState(engine::StateHasher& h) const override;

 private:
  float speed_ = 0;
  int damage_ = 0;
};

}  // namespace game
