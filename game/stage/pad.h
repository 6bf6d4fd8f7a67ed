#pragma once
// A pad on the track: while the character stands on it, the character's pad tick moves its side
// value by 5 a second, up when the pad matches the side the character stood on when it stepped
// on, down otherwise. Child 0 is its angel look, child 1 its devil look.
#include "engine/core/world.h"
#include "game/stage/pad_data.h"

namespace game {

class Player;

class Pad : public engine::Behaviour {
 public:
  Pad_DataPtr padData;
  /// The pad's current side.
  bool current_State = false;

  /// Flips the pad's side and its look.
  void SwitchState();

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDisable() override;
  void HashState(engine::StateHasher& h) const override;

 private:
  void StepOff(Player& character);

  // The character whose collider is inside this pad. Physics reports no exit for a pad that is
  // switched off or destroyed under the character, so the pad then steps it off itself.
  engine::Ref<Player> _standing;
};

}  // namespace game
