#pragma once
// The finish trigger. When the character's collider enters it, the finish rush begins: the
// runner is centred and sped up, the camera switches to its rush view and the character breaks
// finish walls until its finish value runs out or every wall is down. Then the runner stops,
// camera and character take the end layout, applause and confetti play, and three seconds later
// the stage-end panel opens.
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"

namespace game {

class Final : public engine::Behaviour {
 public:
  static constexpr float kRushSpeed = 14;
  /// Real time from the end of the rush to the stage-end panel.
  static constexpr float kEndingDelaySeconds = 3;

  /// Confetti effects switched on at every finish.
  std::vector<engine::Ref<engine::ParticleSystem>> confetties;
  /// Where the camera and the character stand in the end layout.
  engine::Ref<engine::Transform> camerapos;
  engine::Ref<engine::Transform> playerpos;

  void OnTriggerEnter(engine::Collider& other) override;

  /// The finish sequence for the character whose collider entered the trigger.
  engine::Routine FinishSequence(engine::Ref<engine::Collider> playerCollider);
};

}  // namespace game
