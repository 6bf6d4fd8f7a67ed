#pragma once
// Idle bob: while enabled the object floats up by floatingPower and back, endlessly. Disabling
// it puts the object back where the bob started.
#include "engine/core/state_hash.h"
#include "engine/core/world.h"

namespace game {

class FloatingTweener : public engine::Behaviour {
 public:
  /// Height of the bob, scene units.
  float floatingPower = 0.5f;

  void OnEnable() override;
  void OnDisable() override;
  void HashState(engine::StateHasher& hasher) const override;

 private:
  engine::Vector3 startPosition_;
};

}  // namespace game
