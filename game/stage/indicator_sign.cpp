/*
 * Picks the angel or the devil plus each late update from the indicator's value and side, and
 * places it by the matching digits while the other is switched off.
 */
#include "game/stage/indicator_sign.h"

namespace game {

void IndicatorSign::Place(engine::TextMesh* sign, const engine::TextMesh* digits, bool shown) {
  if (!sign) return;
  // A missing or empty label hides the sign too, so `digits` is not null below.
  shown = shown && digits && !digits->text.empty();
  if (sign->gameObject().activeSelf() != shown) sign->gameObject().SetActive(shown);
  if (!shown) return;
  // The digits are centred on the display; the plus ends where they begin.
  const float half = kHalfDigit * digits->characterSize * static_cast<float>(digits->text.size());
  // Three digits at character size 0.1 give half = 0.0954 and a gap of 0.004, so x is -0.0994.
  const engine::Vector3 at{-(half + kGap * digits->characterSize), 0, 0};
  if (sign->transform().localPosition() != at) sign->transform().set_localPosition(at);
}

void IndicatorSign::LateUpdate() {
  const ValueIndicator* shown = indicator.get();
  if (!shown) return;
  const bool gain = shown->value > 0;
  Place(angelSign.get(), shown->_angelValueTmp.get(), gain && shown->currentSide);
  Place(devilSign.get(), shown->_devilValueTmp.get(), gain && !shown->currentSide);
}

}  // namespace game
