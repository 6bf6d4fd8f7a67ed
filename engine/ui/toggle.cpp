/*
 * Stores an on/off state that clicks and setter calls both change through Set, which updates the
 * checkmark before notifying, so listeners see the new value already in place.
 */
#include "engine/ui/toggle.h"

#include "engine/core/state_hash.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

void Toggle::set_graphic(Graphic* checkmark) {
  graphic_ = checkmark;
  ShowCheckmark();
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  ShowCheckmark();
  // A listener may destroy this toggle: nothing of it is touched after the call.
  if (notify) onValueChanged.Invoke(on);
}

// Writes only the tint's alpha, so its red, green and blue survive each switch; a null graphic is
// skipped.
void Toggle::ShowCheckmark() {
  if (Graphic* g = graphic_.get()) {
    Color tint = g->tintColor();
    tint.a = isOn_ ? 1.0f : 0.0f;
    g->set_tintColor(tint);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheckmark();
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
  set_isOn(!isOn_);
}

void Toggle::HashState(StateHasher& h) const {
  Selectable::HashState(h);
  h.Add(isOn_);
}

}  // namespace engine
