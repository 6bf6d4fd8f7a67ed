#pragma once
// Idle pulse: while enabled the object grows to pulsingPower times its size and back, endlessly.
// Disabling it restores the scale it had when the pulse started.
#include "engine/core/state_hash.h"
#include "engine/core/world.h"

namespace game {

class PulsingTweener : public engine::Behaviour {
 public:
  /// Scale factor at the top of a pulse.
  float pulsingPower = 1.5f;
  /// Seconds of one half-pulse (growing, or shrinking back).
  float Duration = 0.5f;

  void OnEnable() override;
  void OnDisable() override;
  void HashState(engine::StateHasher& hasher) const override;

 private:
  engine::Vector3 startScale_{1, 1, 1};
};

}  // namespace game
