#include "game/running/auto_projectile_shooter.h"

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "game/running/i_projectile.h"

namespace game {

void AutoProjectileShooter::Start() {
  if (auto* runner = GetComponent<IRunner>()) _runner = runner;
  // A shooter a pickup added has its adder's setting already: the pickup's period, muzzle,
  // damage and speed are what the player picked up, so they stay. A shooter placed by design
  // starts from the defaults with the template it holds.
  if (!configured_) SetProjectile(projectileObject, kDefaultPeriod, kDefaultOffset, kDefaultDamage, kDefaultSpeed);
}

void AutoProjectileShooter::SetProjectile(engine::PrefabPtr projectile, float period, engine::Vector3 offset,
                                          int damage, float speed) {
  if (!projectile) {
    engine::Debug::LogWarning("투사체가 지정되지 않았습니다.");
    return;
  }
  projectileObject = projectile;
  // Whether the template carries a projectile is known only from what it builds: build it once,
  // inactive, look, and throw the sample away.
  bool valid = false;
  {
    engine::World& w = world();
    engine::World::BuildScope scope(w);
    if (engine::GameObject* sample = projectile->Build(w, nullptr)) {
      sample->SetActive(false);
      valid = sample->GetComponent<IProjectile>() != nullptr;
      w.Destroy(sample);
    }
  }
  if (!valid) {
    projectileObject = nullptr;
    engine::Debug::LogWarning("투사체가 올바르지 않습니다.");
    return;
  }
  projectileSpeed_ = speed;
  offset_ = offset;
  period_ = period;
  damage_ = damage;
  configured_ = true;
}

void AutoProjectileShooter::Shoot() {
  if (!projectileObject) {
    engine::Debug::LogWarning("AutoProjectileShooter: 투사체 프리팹이 없습니다.");
    return;
  }
  IRunner* runner = _runner.get();
  const engine::Vector3 from = runner ? runner->RunningPosition() : transform().position();
  engine::GameObject* clone = world().Instantiate(projectileObject, from + offset_, transform().rotation());
  if (!clone) return;
  if (auto* projectile = clone->GetComponent<IProjectile>()) {
    projectile->SetSpeed(projectileSpeed_);
    projectile->SetDamage(damage_);
  }
}

void AutoProjectileShooter::Update() {
  IRunner* runner = _runner.get();
  if (!runner || !runner->IsRunning()) return;
  _timer += world().time.deltaTime();
  // One shot a frame at most; the remainder carries over so the shots keep the period.
  if (_timer > period_) {
    Shoot();
    _timer -= period_;
  }
}

void AutoProjectileShooter::HashState(engine::StateHasher& h) const {
  h.Add(_timer);
  h.Add(period_);
  h.Add(damage_);
  h.Add(projectileSpeed_);
}

}  // namespace game
