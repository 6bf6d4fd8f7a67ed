#pragma once
// A line over the table telling the player whose move it is and what each side has put down.
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace game {

class TradeStatusText : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> label;
  void Update() override;
};

}  // namespace game
