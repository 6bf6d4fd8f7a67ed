#pragma once
// A button on the track that disarms its trap: touching it hides the trap and the button.
#include "engine/core/world.h"

namespace game {

class TrapBtn : public engine::Behaviour {
 public:
  /// The trap this button disarms.
  engine::Ref<engine::GameObject> Trap;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
