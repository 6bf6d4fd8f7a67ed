#pragma once
// A stage chosen for a replay from the collection, handed to the next game scene.
//
// "TmpStageNum" keeps its saved meaning: the replayed stage, 0 for none pending. The first stage
// (index 0) therefore cannot be written there; its replay rides across scene loads on a small
// object that survives them (FirstStageReplay), until the replay ends as a saved one would (the
// stage's Continue or skip). A program that quits during that replay simply starts on the
// player's own stage again: nothing is lost.
#include "engine/core/world.h"

namespace game {

class FirstStageReplay : public engine::Behaviour {};

/// Saves the replay of `stage` (or hands over the first stage's) and loads the game scene.
void RequestReplay(engine::World& world, int stage);

/// At the game scene's start-up: whether a replay of the first stage is pending.
bool FirstStageReplayPending(const engine::World& world);
/// The first stage's replay has ended.
void EndFirstStageReplay(engine::World& world);

}  // namespace game
