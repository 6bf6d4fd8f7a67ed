#pragma once
// What a pointer handler is told: where the pointer is, how it moved since the last event, where
// it was pressed, and which objects took part. Positions are screen pixels, origin bottom left.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

struct PointerEventData {
  /// -1 for the mouse (or a touch driving the mouse), else the finger id.
  int pointerId = -1;
  int button = 0;
  Vector2 position;
  /// Movement since the previous event of this pointer.
  Vector2 delta;
  Vector2 pressPosition;
  bool dragging = false;
  /// Handlers of OnInitializePotentialDrag may clear it so a drag starts on the first movement
  /// (sliders do, so the handle follows at once).
  bool useDragThreshold = true;
  /// Cleared when a drag takes over the press: no click follows.
  bool eligibleForClick = false;
  /// Clicks in a row on the same object, each within 0.3 s of the previous one.
  int clickCount = 0;
  float clickTime = 0;

  /// The object under the pointer (the topmost raycast target), the one that took the press,
  /// the one that receives drag events, and the one the pointer is over for enter/exit.
  Ref<GameObject> pointerCurrentRaycast;
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerDrag;
  Ref<GameObject> pointerEnter;
};

}  // namespace engine
