#pragma once
// A spinning obstacle: costs the runner money on every touch and stays; it stops shots.
#include "engine/core/world.h"
#include "game/running/i_track_object.h"

namespace game {

class Obstacle : public engine::Behaviour, public ITrackObject {
 public:
  /// Degrees per second about its own z axis.
  float rotationSpeed = 1080;
  int moneyDecrement = 0;

  void Initialize() override {}
  void OnHitWithRunner(engine::GameObject& runner) override;
  void OnHitWithProjectile(IProjectile& projectile) override;

  void FixedUpdate() override;
};

}  // namespace game
