#pragma once
// The run's state machine, on the track's scene object. It owns nothing but the current state;
// everything else reacts to its change event.
#include "engine/core/world.h"
#include "game/running/i_running_manager.h"
#include "game/running/i_track_path.h"
#include "game/running/running_game_state.h"

namespace game {

class RunningManager : public engine::Behaviour, public IRunningManager<RunningGameState> {
 public:
  // The state machine's start-up must come before the game manager's, which builds the track.
  static constexpr int kExecutionOrder = -1000;

  engine::InterfaceRef<ITrackPath> _track;
  RunningGameState _currentState = RunningGameState::Initialize;
  float _stateTimer = 0;
  float initTime = 1;
  float restartTime = 3;
  engine::Event<RunningGameState> onStateChanged;

  RunningGameState GameState() const override { return _currentState; }
  void SetGameState(RunningGameState value) override;
  engine::Event<RunningGameState>& OnStateChanged() override { return onStateChanged; }

  void Awake() override;
  void Update() override;
  void HashState(engine::StateHasher& h) const override;
};

}  // namespace game
