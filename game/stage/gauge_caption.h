#pragma once
// The caption on the side gauge, so the top bar reads as the side's level and not as the stage's
// progress: "PICK A SIDE" before the start gate, then the side the character stands on and its
// level ("ANGEL LV 2", "DEVIL LV 1"; "ANGEL REAL" once it shows the actual image).
#include <string>

#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace game {

class GaugeCaption : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> label;

  static std::string CaptionFor(bool selected, bool angel, int level);
  void LateUpdate() override;
};

}  // namespace game
