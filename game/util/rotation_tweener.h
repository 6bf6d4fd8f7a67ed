#pragma once
// Idle spin: while enabled the object keeps turning about the world z axis at `speed` degrees
// per second. Disabling it restores the world rotation stored in originalRotation.
#include "engine/core/state_hash.h"
#include "engine/core/world.h"

namespace game {

class RotationTweener : public engine::Behaviour {
 public:
  /// Spinning speed, degrees per second.
  float speed = 90.0f;
  /// The world Euler angles (degrees) remembered when the spin starts; restored when it stops.
  engine::Vector3 originalRotation;

  void OnEnable() override;
  void OnDisable() override;
  void HashState(engine::StateHasher& hasher) const override;
};

}  // namespace game
