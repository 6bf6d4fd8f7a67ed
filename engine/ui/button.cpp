#include "engine/ui/button.h"

#include "engine/ui/pointer_event_data.h"

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  // A listener may destroy this button: nothing of it is touched after the call.
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != 0) return;
  Press();
}

}  // namespace engine
