#pragma once
// A bot's tap on the run's start button: down in one frame and up in the next, as a finger taps,
// once the run stands Ready and the button shows.
#include "engine/core/world.h"
#include "game/running/running_manager.h"

namespace game {

class StartTap {
 public:
  /// One frame of the tap; true in the frame the finger comes up (the run starts).
  bool Step(engine::World& world, const RunningManager& run);

 private:
  bool down_ = false;
};

}  // namespace game
