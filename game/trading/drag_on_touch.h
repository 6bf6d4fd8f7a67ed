#pragma once
// Moves a picture by dragging, within bounds on its local x and y. A two-finger pinch over it is
// left to the pinch: its first finger drags nothing.
#include "engine/core/world.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"

namespace game {

class DragOnTouch : public engine::Behaviour, public engine::IDragHandler {
 public:
  engine::Ref<engine::Transform> ImagePosition;
  float min = -300;
  float max = 300;

  void OnDrag(engine::PointerEventData& eventData) override;
};

}  // namespace game
