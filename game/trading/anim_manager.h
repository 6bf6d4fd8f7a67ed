#pragma once
// The player's side of the table's animations: the arm and the three buttons. A press plays the
// arm's and the button's push, and one second later, if both sides stand on Deal, starts the
// completion of the deal.
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace game {

class AnimManager : public engine::Behaviour {
 public:
  /// Flags "isDeny", "isNego", "isDeal".
  engine::Ref<engine::Animator> PlayerArm;
  engine::Ref<engine::Animator> EnemyArm;
  std::vector<engine::Ref<engine::Animator>> PlayerBtns;
  std::vector<engine::Ref<engine::Animator>> EnemyBtns;

  /// By the button's object name ("Deny", "Nego", "Deal") sets the arm's flag and "Push".
  void PlayerButtonPush(engine::Animator* button);

 private:
  engine::Routine AfterPush(engine::Ref<engine::Animator> button);
};

}  // namespace game
