#pragma once
// Steering from the keyboard for players at a desk: while Left/Right (or A/D) is held, a drag of
// the mouse is played into the world's input, so the game steers exactly as it does under a
// finger. The drag starts where no button lies (it must never press one), moves at a steady
// speed and ends when the keys are let go; the character keeps its place, as after a real drag.
// A drag that reaches the screen's edge lifts and starts again, as a finger would.
#include "engine/core/frame_system.h"
#include "engine/math/vector.h"

namespace engine {
class World;
}

namespace app::desk {

class KeySteering : public engine::FrameSystem {
 public:
  /// Pointer speed while a key is held: the steering's reference width in 2.5 s, so a tap
  /// nudges the character and a second's hold takes it most of the way to the side.
  static constexpr float kPixelsPerSecond = 576.0f;
  /// Longest step of one frame: the steering drops a drag that jumps further than 200 px.
  static constexpr float kMaxStepPixels = 96.0f;

  void AfterUpdate(engine::World& world) override;

  /// The keyboard drives the pointer now: real mouse movement is held back until it lets go.
  bool holdsPointer() const { return dragging_; }
  /// Where the keyboard's pointer is.
  engine::Vector2 pointer() const { return pointer_; }

  /// Where a drag may start on this screen: the first of a few points in the lower half with no
  /// control under it; none when every point is covered by one.
  static bool FindFreeStart(const engine::World& world, engine::Vector2& start);

 private:
  bool dragging_ = false;
  engine::Vector2 pointer_;
};

}  // namespace app::desk
