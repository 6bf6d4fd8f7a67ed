#pragma once
// A trigger across the road before an enemy: the runner passing it sends the enemy after it.
#include "engine/core/world.h"
#include "game/running/enemy.h"
#include "game/running/i_track_object.h"

namespace game {

class EnemyTrigger : public engine::Behaviour, public ITrackObject {
 public:
  engine::Ref<Enemy> enemy;

  void Initialize() override {}
  void OnHitWithRunner(engine::GameObject& runner) override;
  void OnHitWithProjectile(IProjectile&) override {}
};

}  // namespace game
