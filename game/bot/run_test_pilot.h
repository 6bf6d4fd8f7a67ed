#pragma once
// Runs the RunTest scene: ties the track factory to the run state machine for one stage and logs
// every state change. With autoplay it also presses the start button when the run is Ready,
// wiggles the character with a slow drag while it runs, and ends the program once the run has
// finished and the track stands Ready again.
#include "engine/core/world.h"
#include "game/bot/start_tap.h"
#include "game/running/running_game_state.h"

namespace game {

class RunTestPilot : public engine::Behaviour {
 public:
  /// After the state machine's start-up, like the game manager.
  static constexpr int kExecutionOrder = -900;

  int stage = 0;
  bool autoplay = false;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnStateChanged(RunningGameState state);

  enum class Phase { WaitingForReady, Running, WaitingForRestart };
  Phase phase_ = Phase::WaitingForReady;
  bool pressing_ = false;
  StartTap startTap_;
  float time_ = 0;
};

}  // namespace game
