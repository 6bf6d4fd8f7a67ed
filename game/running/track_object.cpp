/*
 * Drives one configurable object on the track through placement, motion, touches and shots. Awake
 * adds any missing physics parts, Start makes them a trigger without gravity, records the placed
 * pose and calls Initialize, which can later put the object back to that state. Fixed steps move
 * and spin it, hits from runners and projectiles apply the enabled effects, and each frame the
 * label shows the current upgrade value that shots may have changed.
 */
#include "game/running/track_object.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/running/auto_projectile_shooter.h"
#include "game/running/i_projectile.h"
#include "game/running/i_projectile_shooter.h"
#include "game/running/runner_money.h"
#include "game/running/track_object_health.h"

namespace game {

namespace {
// Closer than this to its goal, a travelling object counts as there.
constexpr float kGoalDistance = 0.01f;
}  // namespace

void TrackObject::Awake() {
  if (!GetComponent<engine::Collider>()) gameObject().AddComponent<engine::BoxCollider>();
  if (!GetComponent<engine::Rigidbody>()) gameObject().AddComponent<engine::Rigidbody>();
}

void TrackObject::Start() {
  if (auto* collider = GetComponent<engine::Collider>()) collider->set_isTrigger(true);
  if (auto* body = GetComponent<engine::Rigidbody>()) {
    body->set_isKinematic(true);
    body->set_useGravity(false);
  }
  // The pose must be recorded before Initialize runs, because Initialize moves the object to it.
  _defaultPosition = transform().position();
  _defaultRotation = transform().rotation();
  if (upgradeRunner) _isUpgradeValuePercent = upgrade == Upgrade::MoneyPercent || upgrade == Upgrade::ProjectilePeriod;
  Initialize();
}

// Also brings back an object that a touch or lost health had deactivated.
void TrackObject::Initialize() {
  transform().SetPositionAndRotation(_defaultPosition, _defaultRotation);
  _currentUpgradeValue = upgradeDefaultValue;
  if (isMoving) _moveToDestination = true;
  gameObject().SetActive(true);
}

void TrackObject::OnHitWithRunner(engine::GameObject& runner) {
  // Either lookup may give null; the effects that need the missing part are then skipped.
  RunnerMoney* money = runner.GetComponent<RunnerMoney>();
  IProjectileShooter* shooter = runner.GetComponent<IProjectileShooter>();
  if (upgradeRunner) {
    switch (upgrade) {
      case Upgrade::MoneyInteger:
        if (money) AddMoney(*money, _currentUpgradeValue);
        break;
      case Upgrade::MoneyPercent:
        if (money) ChangeMoneyByPercent(*money, static_cast<float>(_currentUpgradeValue));
        break;
      case Upgrade::ProjectilePeriod:
        // The value is the new fire rate in percent of the old one; at 0 or below there is no
        // rate to divide by (the period would become infinite or negative and the shooter
        // would stop or fire every frame), so such a pass leaves the shooter as it is.
        if (!shooter) break;
        if (_currentUpgradeValue <= 0) {
          engine::Debug::LogWarning(fmt::format("TrackObject \"{}\": fire rate {}% leaves the period as it is",
                                                gameObject().name(), _currentUpgradeValue));
          break;
        }
        // Value 200 turns a period of 1 into 0.5, twice the shots; value 50 turns it into 2.
        shooter->SetPeriod(shooter->Period() / (static_cast<float>(_currentUpgradeValue) / 100.0f));
        break;
      case Upgrade::ProjectileDamage:
        if (shooter) shooter->SetDamage(shooter->Damage() + _currentUpgradeValue);
        break;
    }
  }
  // The integer change comes first, so the percent change works on the balance that already
  // includes it.
  if (money) {
    AddMoney(*money, moneyChangeInteger);
    ChangeMoneyByPercent(*money, moneyChangePercent);
  }
  // Each touch adds a further shooter. The upgrade above went to the one found before this was
  // added.
  if (getProjectile) {
    auto* added = runner.AddComponent<AutoProjectileShooter>();
    const ProjectileSetting& s = projectileSetting;
    added->SetProjectile(s.prefab, s.period, s.offset, s.damage, s.speed);
  }
  if (isDisposable) gameObject().SetActive(false);
}

void TrackObject::OnHitWithProjectile(IProjectile& projectile) {
  if (upgradeRunner) _currentUpgradeValue += upgradeValueIncrement;
  if (getDamageWhenHit)
    if (auto* health = GetComponent<TrackObjectHealth>()) health->SetHealth(health->Health() - projectile.Damage());
  // Health has already read the projectile's damage, so the shot is destroyed only after its last
  // use.
  if (blockProjectile) projectile.Destroy();
  if (disappearWhenHit) world().Destroy(&gameObject());
}

void TrackObject::Update() {
  if (!upgradeRunner) return;
  if (engine::TextMesh* text = upgradeText.get())
    text->text = std::to_string(_currentUpgradeValue) + (_isUpgradeValuePercent ? "%" : "");
}

void TrackObject::FixedUpdate() {
  const float dt = world().time.fixedDeltaTime();
  engine::Transform& t = transform();
  if (isMoving) {
    // A one-way object keeps its destination as goal and rests there. A round trip swaps the goal
    // on the step after arrival: at speed 2 and a step of 0.02 it moves 0.04 per step, lands on
    // the goal, then turns.
    const engine::Vector3 goal = _moveToDestination ? destination : _defaultPosition;
    if (engine::Vector3::Distance(t.position(), goal) < kGoalDistance) {
      t.set_position(goal);
      if (isRoundTrip) _moveToDestination = !_moveToDestination;
    } else {
      t.set_position(engine::Vector3::MoveTowards(t.position(), goal, moveSpeed * dt));
    }
  }
  if (isRotate) t.Rotate(rotateSpeed * dt, engine::Space::Self);
}

void TrackObject::HashState(engine::StateHasher& h) const {
  h.Add(_currentUpgradeValue);
  h.Add(_moveToDestination);
}

}  // namespace game
