#pragma once
// One-finger sideways steering: a drag shifts the running object along the root's local x,
// within the node's half-width and never more than 2.5 from the middle, and rolls it into the turn.
#include "engine/core/world.h"
#include "game/running/i_horizontal_movement.h"
#include "game/running/i_running_manager.h"
#include "game/running/running_game_state.h"

namespace game {

class Runner;

class HorizontalMovement : public engine::Behaviour, public IHorizontalMovement {
 public:
  /// A drag of this many pixels moves the character by MaxDistance x Sensitivity: a fixed
  /// reference width, not the screen's.
  static constexpr float kReferenceWidth = 1440.0f;
  static constexpr float kHardLimit = 2.5f;

  engine::Ref<engine::GameObject> _runningObject;
  engine::InterfaceRef<IRunningManager<RunningGameState>> _manager;
  RunningGameState _gameState = RunningGameState::Initialize;
  engine::Vector3 _startTouchPosition;
  engine::Vector3 _currentTouchPosition;
  engine::Vector3 _initialObjectPosition;
  bool _isTouching = false;
  engine::Ref<Runner> runner;
  float threshold = 200;
  float Sensitivity = 1.7f;
  float RotationFactor = 30;

  float UserInput() const override { return userInput_; }
  void SetUserInput(float value) override { userInput_ = value; }
  float MaxDistance() const override { return maxDistance_; }
  void SetMaxDistance(float value) override { maxDistance_ = value; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void HashState(engine::StateHasher& h) const override;

 private:
  void OnStateChanged(RunningGameState state);
  float userInput_ = 0;
  float maxDistance_ = 10;
};

}  // namespace game
