#pragma once
// Clones the runner at the start node whenever a run becomes Ready.
#include "engine/core/world.h"
#include "game/running/i_running_manager.h"
#include "game/running/i_track_path.h"
#include "game/running/running_game_state.h"

namespace game {

class RunnerFactory : public engine::Behaviour {
 public:
  engine::InterfaceRef<IRunningManager<RunningGameState>> _manager;
  engine::InterfaceRef<ITrackPath> _track;
  engine::PrefabPtr runnerPrefab;

  /// Finds the state machine (adding one if missing) and the track path on this object and
  /// subscribes once; the track factory calls it at the end of every build.
  void InitRunnerFactory();
  /// The new runner's root, or null when the template is missing.
  engine::GameObject* CreateRunner();

  void OnDestroy() override;

 private:
  void OnStateChanged(RunningGameState state);
  bool subscribed_ = false;
};

}  // namespace game
