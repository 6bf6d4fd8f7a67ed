#pragma once
// A gem on the track: touching it makes it vanish and plays the character's good effect (flag
// "Evolution", the money sound, the good particles) for a second of real time, after which the
// gem is destroyed. Its display is child 0 of its child 0.
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace game {

class Player;

class Gem : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine GoodEffect(engine::Ref<Player> character);

  // A vanished gem is not taken twice.
  bool _taken = false;
};

}  // namespace game
