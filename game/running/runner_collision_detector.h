#pragma once
// On a direct child of the runner's root that carries a trigger collider: passes contacts with
// track objects on to them, with the runner's root.
#include "engine/core/world.h"

namespace game {

class RunnerCollisionDetector : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _runner;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
