#pragma once
// A bot's finger on the glass: it presses in the middle of the screen and drags toward the lane
// it wants, as a person steers; at the edge of the glass it lifts and presses in the middle again.
#include "engine/core/world.h"

namespace game {

class DragSteering {
 public:
  /// Where the finger rests: the middle of the screen, clear of every button.
  static constexpr float kRestY = 900;

  /// One frame's move of the character (on `runner`'s root, now at lateral `lane`) toward `target`.
  void Toward(engine::World& world, engine::Transform& runner, float lane, float target);
  void Release(engine::World& world);
  bool pressing() const { return pressing_; }

 private:
  void PointerTo(engine::World& world, float screenX);

  bool pressing_ = false;
  float pressX_ = 0;     // where the current press began
  float pressLane_ = 0;  // the character's lateral position when it began
  float pointerX_ = 0;
};

}  // namespace game
