#pragma once
// The stage screen's passing moments, built over the run's screen: the title of an app start
// ("Halo Horns" over the start view until "TAP TO RUN" takes its place) and the "LEVEL N" stamp
// of an evolution. The title stands under the top row, over the road's far end, while the
// character waits below it; the stamp lands under the card, where the road near the character is
// open. Both are under the stage's panels.
#include "engine/core/world.h"

namespace game {
class RunningManager;
}

namespace game::content {

/// The title under `canvas`, holding back `startButton` while it shows; its component goes on
/// `registry`.
void BuildTitleMoment(engine::World& world, engine::Transform& canvas, engine::GameObject& registry,
                      engine::GameObject& startButton, RunningManager* run);
/// The level stamp under `canvas` (hidden until an evolution).
void BuildLevelStamp(engine::World& world, engine::Transform& canvas);

}  // namespace game::content
