#pragma once
// Idle bob and spin: while enabled the object floats up by floatingPower and back and keeps
// turning about the world y axis, one turn per 4 s. Disabling it restores the position and the
// local rotation it had when the motion started.
#include "engine/core/state_hash.h"
#include "engine/core/world.h"

namespace game {

class FloatingAndRotationTweener : public engine::Behaviour {
 public:
  /// Height of the bob, scene units.
  float floatingPower = 0.5f;

  void OnEnable() override;
  void OnDisable() override;
  void HashState(engine::StateHasher& hasher) const override;

 private:
  engine::Vector3 startPosition_;
  engine::Vector3 startLocalEuler_;
};

}  // namespace game
