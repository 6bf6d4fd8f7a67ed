#pragma once
// A short message at the bottom of the stage screen that goes away by itself, for buttons whose
// screens are not in the game yet.
#include <string>

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace game::content {

class Toast : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> box;
  engine::Ref<engine::Text> label;
  float seconds = 1.6f;

  void Show(std::string text);

 private:
  engine::Routine HideLater();
  engine::Coroutine hiding_;
};

}  // namespace game::content
