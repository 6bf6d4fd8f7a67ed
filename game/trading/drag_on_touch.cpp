/*
 * Moves a picture's local position by the pointer's movement, scaled by frame time, and clamps the
 * result on both axes. Nothing moves while the picture is missing or inactive, or while two
 * fingers are down.
 */
#include "game/trading/drag_on_touch.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/transform.h"

namespace game {

void DragOnTouch::OnDrag(engine::PointerEventData& eventData) {
  engine::Transform* image = ImagePosition.get();
  if (!image || !image->gameObject().activeInHierarchy()) return;
  // Two fingers are a pinch (PinchToZoom pans then), not a drag of the picture.
  if (world().input.touchCount() >= 2) return;
  engine::Debug::Log("드래그");
  const float dt = world().time.deltaTime();
  // At 60 frames per second a delta of 10 moves the picture 10 / 60 * 30 = 5 units.
  const float dx = eventData.delta.x * dt * 30.0f;
  const float dy = eventData.delta.y * dt * 30.0f;
  engine::Debug::Log(fmt::format("{}", dx));
  engine::Debug::Log(fmt::format("{}", dy));
  engine::Vector3 p = image->localPosition() + engine::Vector3{dx, dy, 0};
  // std::clamp requires min to be no greater than max.
  p.x = std::clamp(p.x, min, max);
  p.y = std::clamp(p.y, min, max);
  image->set_localPosition(p);
}

}  // namespace game
