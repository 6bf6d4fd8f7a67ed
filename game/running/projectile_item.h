#pragma once
// A pickup that gives the runner one more automatic shooter with its own setting.
#include "engine/core/world.h"
#include "game/running/i_track_object.h"

namespace game {

class ProjectileItem : public engine::Behaviour, public ITrackObject {
 public:
  engine::PrefabPtr projectileOriginal;
  float period = 0;
  engine::Vector3 offset{};
  int damage = 0;
  float projectileSpeed = 0;

  void Initialize() override;
  void OnHitWithRunner(engine::GameObject& runner) override;
  void OnHitWithProjectile(IProjectile&) override {}
};

}  // namespace game
