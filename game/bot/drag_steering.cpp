#include "game/bot/drag_steering.h"

#include <algorithm>
#include <cmath>

#include "game/running/horizontal_movement.h"

namespace game {
namespace {
// Keeps each frame's move under the steering's 200 px jump rule.
constexpr float kMaxStepPixels = 150;
constexpr float kScreenMargin = 60;
}  // namespace

void DragSteering::Toward(engine::World& world, engine::Transform& runner, float lane, float target) {
  if (std::abs(target - lane) < 0.08f && !pressing_) return;
  const auto* steering = runner.gameObject().GetComponent<HorizontalMovement>();
  const float maxDistance = steering ? steering->MaxDistance() : 2.5f;
  const float sensitivity = steering ? steering->Sensitivity : 1.7f;
  const float pixelsPerUnit = HorizontalMovement::kReferenceWidth / (maxDistance * sensitivity);
  const float width = static_cast<float>(world.screen.width);
  if (!pressing_) {
    pressX_ = width * 0.5f;
    pressLane_ = lane;
    pointerX_ = pressX_;
    world.input.InjectPointerDown({pressX_, kRestY});
    pressing_ = true;
    return;
  }
  const float unclamped = pressX_ + (target - pressLane_) * pixelsPerUnit;
  const float wanted = std::clamp(unclamped, kScreenMargin, width - kScreenMargin);
  if (wanted != unclamped && std::abs(pointerX_ - wanted) < 1.0f) {
    // At the edge of the glass and not there yet: lift the finger and put it down in the
    // middle again.
    Release(world);
    return;
  }
  const float step = std::clamp(wanted - pointerX_, -kMaxStepPixels, kMaxStepPixels);
  PointerTo(world, pointerX_ + step);
}

void DragSteering::PointerTo(engine::World& world, float screenX) {
  pointerX_ = screenX;
  world.input.InjectPointerPosition({screenX, kRestY});
}

void DragSteering::Release(engine::World& world) {
  if (!pressing_) return;
  world.input.InjectPointerUp({pointerX_, kRestY});
  pressing_ = false;
}

}  // namespace game
