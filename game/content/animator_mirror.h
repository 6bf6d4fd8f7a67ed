#pragma once
// Plays another animator's bool flag on this object's animator: the trading table's 3-D buttons
// press when the screen's Deal, Nego and Deny buttons are pushed (a screen control draws no
// animation of its own).
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace game::content {

class AnimatorMirror : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> source;
  std::string flag = "Push";

  void Update() override;
};

}  // namespace game::content
