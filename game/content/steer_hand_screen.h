#pragma once
// The tutorial hand of the stage screen, over the lower screen between the steering hint and the
// character, hidden until its SteerHand shows it.
#include <vector>

#include "engine/core/world.h"

namespace game {
class RunningManager;
class SteerHand;
}  // namespace game

namespace game::content {

/// The hand's place: its bottom edge this far above the screen's bottom (reference units).
inline constexpr float kSteerHandBottom = 300;

/// Builds the hand under `canvas` and its SteerHand on the canvas object; `panels` hide it.
SteerHand* BuildSteerHand(engine::World& world, engine::GameObject& canvas, RunningManager* run,
                          const std::vector<engine::GameObject*>& panels);

}  // namespace game::content
