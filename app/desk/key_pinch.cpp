/*
 * Plays the pinch as a small state machine: the first frame with a direction begins both touches,
 * later ones move them, and the first without a direction ends them. pinching_ and gap_ carry the
 * gesture from frame to frame.
 */
#include "app/desk/key_pinch.h"

#include <algorithm>

#include "engine/core/world.h"

namespace app::desk {

void KeyPinch::AfterUpdate(engine::World& world) {
  engine::Input& in = world.input;
  // Both directions held together give 0, which also ends a running pinch.
  const int direction = (in.GetKey('+') || in.GetKey('=') ? 1 : 0) - (in.GetKey('-') ? 1 : 0);
  const engine::Vector2 centre{0.5f * static_cast<float>(world.screen.width),
                               0.5f * static_cast<float>(world.screen.height)};
  const auto at = [&](float side) { return centre + engine::Vector2{side * gap_ * 0.5f, 0}; };
  if (direction == 0) {
    if (pinching_) {
      in.InjectTouchEnded(kFingerA, at(-1));
      in.InjectTouchEnded(kFingerB, at(1));
      pinching_ = false;
    }
    return;
  }
  if (!pinching_) {
    // Zooming out starts with the fingers wide apart, zooming in close together.
    gap_ = direction > 0 ? kStartGap : 3 * kStartGap;
    in.InjectTouchBegan(kFingerA, at(-1));
    in.InjectTouchBegan(kFingerB, at(1));
    pinching_ = true;
    return;
  }
  const float maxGap = static_cast<float>(std::max(world.screen.width, 2)) - 2;
  // Each finger takes half the gap, hence the 2: a 0.02 s frame adds 12 px, 6 a side.
  gap_ = std::clamp(gap_ + 2 * static_cast<float>(direction) * kPixelsPerSecond * world.time.unscaledDeltaTime(), 20.0f,
                    maxGap);
  in.InjectTouchMoved(kFingerA, at(-1));
  in.InjectTouchMoved(kFingerB, at(1));
}

}  // namespace app::desk
