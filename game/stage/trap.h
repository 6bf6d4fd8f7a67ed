#pragma once
// A trap on the track: touching it plays the character's bad effect (flag "Evolution", the down
// sound, the bad particles) for a second of real time. The trap stays and acts at every contact.
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace game {

class Player;

class Trap : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine BadEffect(engine::Ref<Player> character);
};

}  // namespace game
