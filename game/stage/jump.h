#pragma once
// A jump ramp: touching it raises the flag "Jump" on the character's animator and on the
// animator of the ramp's parent for 0.1 s of real time.
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace game {

class Player;

class Jump : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine JumpRoutine(engine::Ref<Player> character);
};

}  // namespace game
