#pragma once
// The side gauge: how far the character is through its current level, coloured per side and
// level.
#include <vector>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/ui/slider.h"

namespace game {

class SideGauge : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> slider;
  /// One colour per level (0..4) for each side.
  std::vector<engine::Color> angelColor;
  std::vector<engine::Color> devilColor;

  /// Redraws the gauge from the live character.
  void SetSlider();
};

}  // namespace game
