/*
 * Shows a running total on the label of one side and plays its animation. SetIndicator updates the
 * total and the visible side, then starts the coroutine that later clears the total and hides the
 * whole object.
 */
#include "game/stage/value_indicator.h"

#include <string>

namespace game {

void ValueIndicator::SetIndicator(bool _side, int _value) {
  if (engine::GameObject* a = _angel.get()) a->SetActive(false);
  if (engine::GameObject* d = _devil.get()) d->SetActive(false);
  // Gains of 5 and then 3 on one side show 8; a following 2 on the other side replaces the total
  // and shows 2.
  if (_side == currentSide) {
    value += _value;
  } else {
    currentSide = _side;
    value = _value;
  }
  engine::GameObject* display = (_side ? _angel : _devil).get();
  engine::TextMesh* label = (_side ? _angelValueTmp : _devilValueTmp).get();
  if (display) display->SetActive(true);
  if (label) label->text = std::to_string(value);
  StartCoroutine(PlayIndicator());
}

engine::Routine ValueIndicator::PlayIndicator() {
  co_await engine::NextFrame{};
  if (engine::Animator* a = _anim.get()) a->Play("Indicator", -1, 0);
  co_await engine::WaitForSeconds{1.0f};
  // Clearing the total before hiding makes the next gain start from zero.
  value = 0;
  gameObject().SetActive(false);
}

}  // namespace game
