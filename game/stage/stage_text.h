#pragma once
// The stage number label: "Stage " and the 1-based stage number, set once before the first frame.
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace game {

class StageText : public engine::Behaviour {
 public:
  /// The label on this object (taken before the first frame).
  engine::Ref<engine::Text> txt;

  void Start() override;
};

}  // namespace game
