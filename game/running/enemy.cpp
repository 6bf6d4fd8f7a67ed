/*
 * Remembers where the enemy was placed, so that Initialize can put it back there with its default
 * health and no target. ChasePlayer only stores the target; FixedUpdate does the moving, and
 * deactivates the enemy once that target is no longer running. Fatal shots and the touch of a
 * runner with money end in deactivation too, which Initialize undoes.
 */
#include "game/running/enemy.h"

#include "engine/core/state_hash.h"
#include "game/running/i_projectile.h"
#include "game/running/runner_money.h"

namespace game {

void Enemy::StorePlacement() {
  // Only the first call records the placement; a later one would save wherever the chase had taken
  // the enemy.
  if (_isTransformInitialized) return;
  _startPosition = transform().position();
  _startRotation = transform().rotation();
  _isTransformInitialized = true;
}

void Enemy::Start() {
  StorePlacement();
  // Nothing else puts an enemy into its starting condition: without this its health would stay
  // 0 and the first shot would take it down whatever its designed health.
  Initialize();
}

void Enemy::Initialize() {
  StorePlacement();
  _health = defaultHealth;
  _chaseTarget = nullptr;
  _chase = false;
  transform().SetPositionAndRotation(_startPosition, _startRotation);
  gameObject().SetActive(true);
}

void Enemy::ChasePlayer(IRunner* runner) {
  _chaseTarget = runner;
  _chase = true;
}

void Enemy::OnHitWithRunner(engine::GameObject& runner) {
  auto* money = runner.GetComponent<RunnerMoney>();
  if (!money) return;
  AddMoney(*money, -moneyDecrement);
  gameObject().SetActive(false);
}

void Enemy::OnHitWithProjectile(IProjectile& projectile) {
  _health -= projectile.Damage();
  // With health 3 and damage 2, the first shot leaves 1 and the second -1, so the test is for zero
  // or less.
  if (_health <= 0) gameObject().SetActive(false);
  projectile.Destroy();
}

void Enemy::FixedUpdate() {
  if (!_chase) return;
  IRunner* target = _chaseTarget.get();
  if (!target) return;
  if (!target->IsRunning()) {
    gameObject().SetActive(false);
    return;
  }
  engine::Transform& t = transform();
  const engine::Vector3 goal = target->RunningPosition();
  t.LookAt(goal);
  t.set_position(engine::Vector3::MoveTowards(t.position(), goal, chaseSpeed * world().time.fixedDeltaTime()));
}

void Enemy::HashState(engine::StateHasher& h) const {
  h.Add(_health);
  h.Add(_chase);
}

}  // namespace game
