#pragma once
// What every scene with a run needs: the track's scene object with its state machine, path,
// factories and runner template, the camera that follows the runner, and the run's screen with
// only the start button and the steering hint (the stage's own buttons and badges belong to the
// game scene).
#include <memory>

#include "engine/core/world.h"
#include "game/running/track_database.h"

namespace game {
class RunningManager;
class TrackFactory;
class UIManager;
}  // namespace game

namespace game::content {

struct RunTrack {
  engine::GameObject* root;
  RunningManager* manager;
  TrackFactory* factory;
};

/// The track object as the running framework expects it together; `runner` is what its runner
/// factory clones (the card character's runner when null).
RunTrack BuildRunTrack(engine::World& world, std::shared_ptr<const TrackDatabase> tracks,
                       engine::PrefabPtr runner = nullptr);
/// The main camera, following the runner of `run`.
void BuildRunCamera(engine::World& world, RunningManager* run);
/// The stage screen reduced to the start button and the steering hint, shown at once.
UIManager* BuildBareRunScreen(engine::World& world, RunningManager* run);

}  // namespace game::content
