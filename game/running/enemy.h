#pragma once
// An enemy on the track: it stands until its trigger sends it after the runner, takes damage
// from shots, and costs a runner with money its decrement when it reaches it (then it is gone).
#include "engine/core/world.h"
#include "game/running/i_runner.h"
#include "game/running/i_track_object.h"

namespace game {

class Enemy : public engine::Behaviour, public ITrackObject {
 public:
  bool _isTransformInitialized = false;
  int _health = 0;
  bool _chase = false;
  engine::InterfaceRef<IRunner> _chaseTarget;
  engine::Vector3 _startPosition{};
  engine::Quaternion _startRotation = engine::Quaternion::identity();
  int defaultHealth = 0;
  int moneyDecrement = 0;
  /// Units per second.
  float chaseSpeed = 0;

  void ChasePlayer(IRunner* runner);

  void Initialize() override;
  void OnHitWithRunner(engine::GameObject& runner) override;
  void OnHitWithProjectile(IProjectile& projectile) override;

  void Start() override;
  void FixedUpdate() override;
  void HashState(engine::StateHasher& h) const override;

 private:
  void StorePlacement();
};

}  // namespace game
