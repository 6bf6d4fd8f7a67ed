#pragma once
// A control that raises onClick when clicked (pressed and released on it without a drag), if it
// is interactable. Listeners bound to an object are skipped once that object is gone; a listener
// may destroy the button itself.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  /// Raises onClick as a click would; ignored when the button is not active or not interactable.
  void Press();
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
