#pragma once
// The game scene's screen: the stage text, the side gauge, the start button and the stage's
// buttons on the main canvas, and the panels that open over it (stage end, failed run, card
// packs, review), registered in a UIManager.
#include "engine/core/world.h"

namespace game {
class RunningManager;
class UIManager;
}  // namespace game

namespace game::content {

/// Builds the canvas and its registry; `run` is the track's state machine for the start button.
UIManager* BuildStageScreen(engine::World& world, RunningManager* run);

}  // namespace game::content
