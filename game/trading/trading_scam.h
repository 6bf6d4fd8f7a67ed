#pragma once
// The scam button: starts the scam through the scroll currently shown.
#include "engine/core/world.h"

namespace game {

class TradingScam : public engine::Behaviour {
 public:
  /// The scroll shown (set by the scroll tabs).
  engine::Ref<engine::GameObject> scroll;

  void SetScroll(engine::GameObject* shown) { scroll = shown; }
  void CallGenerateScam();
};

}  // namespace game
