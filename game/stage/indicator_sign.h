#pragma once
// The "+" in front of a gain on the floating value indicator. The indicator's own labels show the
// running total in plain digits, a loss with its minus; a gain reads as a gain only with its plus,
// so this mark stands just left of the digits of the display that shows, while the total is
// above zero. Sits on the indicator next to its `ValueIndicator`; each sign is a child of its
// display, so it shows and hides with it.
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"
#include "game/stage/value_indicator.h"

namespace game {

class IndicatorSign : public engine::Behaviour {
 public:
  /// Half a digit's advance in the label font, per unit of character size (digits are all one
  /// width), and the gap between the plus and the first digit.
  static constexpr float kHalfDigit = 0.318f;
  static constexpr float kGap = 0.04f;

  engine::Ref<ValueIndicator> indicator;
  engine::Ref<engine::TextMesh> angelSign;
  engine::Ref<engine::TextMesh> devilSign;

  void LateUpdate() override;

 private:
  static void Place(engine::TextMesh* sign, const engine::TextMesh* digits, bool shown);
};

}  // namespace game
