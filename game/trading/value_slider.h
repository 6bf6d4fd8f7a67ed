#pragma once
// The balance of the table on a slider: the opponent's sum minus the player's, clamped to
// [-10, 10], refreshed every physics step.
#include "engine/core/world.h"
#include "engine/ui/slider.h"

namespace game {

class ValueSlider : public engine::Behaviour {
 public:
  static constexpr float kLimit = 10.0f;
  engine::Ref<engine::Slider> slider;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace game
