#include "app/desk/key_steering.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace app::desk {

namespace {

int SteerDirection(const engine::Input& in) {
  const bool left = in.GetKey(engine::Input::kLeft) || in.GetKey('a');
  const bool right = in.GetKey(engine::Input::kRight) || in.GetKey('d');
  return (right ? 1 : 0) - (left ? 1 : 0);
}

// Whether a press at this hit would reach a control.
bool IsControl(engine::GameObject* hit) {
  for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject().components()) {
      if (dynamic_cast<engine::Selectable*>(c.get()) || dynamic_cast<engine::IPointerClickHandler*>(c.get()) ||
          dynamic_cast<engine::IPointerDownHandler*>(c.get()))
        return true;
    }
  }
  return false;
}

}  // namespace

bool KeySteering::FindFreeStart(const engine::World& world, engine::Vector2& start) {
  const float w = static_cast<float>(world.screen.width), h = static_cast<float>(world.screen.height);
  const engine::Vector2 candidates[] = {{0.5f * w, 0.3f * h},  {0.5f * w, 0.45f * h}, {0.3f * w, 0.3f * h},
                                        {0.7f * w, 0.3f * h},  {0.5f * w, 0.15f * h}, {0.5f * w, 0.6f * h},
                                        {0.3f * w, 0.6f * h}, {0.7f * w, 0.6f * h}};
  const engine::EventSystem* events = engine::EventSystem::current(world);
  for (const engine::Vector2& p : candidates) {
    bool free = true;
    if (events)
      for (const engine::RaycastResult& hit : events->RaycastAll(p))
        if (IsControl(hit.gameObject)) free = false;
    if (free) {
      start = p;
      return true;
    }
  }
  return false;
}

void KeySteering::AfterUpdate(engine::World& world) {
  engine::Input& in = world.input;
  const int direction = SteerDirection(in);
  if (dragging_) {
    // Something else let go of the press (the window lost the focus, an overlay took the input).
    if (!in.GetMouseButton(0)) {
      dragging_ = false;
      return;
    }
    if (direction == 0) {
      in.InjectPointerUp(pointer_);
      dragging_ = false;
      return;
    }
    const float step = std::min(kMaxStepPixels, kPixelsPerSecond * world.time.unscaledDeltaTime());
    const float wanted = pointer_.x + static_cast<float>(direction) * step;
    const float edge = direction < 0 ? 0.0f : static_cast<float>(std::max(1, world.screen.width - 1));
    if ((direction < 0 && wanted <= edge) || (direction > 0 && wanted >= edge)) {
      // At the screen's edge a finger lifts and drags again: the next frame starts a new drag.
      pointer_.x = edge;
      in.InjectPointerUp(pointer_);
      dragging_ = false;
      return;
    }
    pointer_.x = wanted;
    in.InjectPointerPosition(pointer_);
    return;
  }
  // A finger or the mouse already has the pointer: the keys wait.
  if (direction == 0 || in.GetMouseButton(0) || in.touchCount() > 0) return;
  engine::Vector2 start;
  if (!FindFreeStart(world, start)) return;
  pointer_ = start;
  in.InjectPointerDown(pointer_);
  dragging_ = true;
}

}  // namespace app::desk
