#pragma once
// The runner's root: moves from node to node along the track's node chain, 0.5 above the node
// line; its runningObject child carries the character and is shifted sideways by the steering.
#include "engine/core/world.h"
#include "game/running/i_horizontal_movement.h"
#include "game/running/i_runner.h"
#include "game/running/i_running_manager.h"
#include "game/running/i_track_path.h"
#include "game/running/running_game_state.h"

namespace game {

class Runner : public engine::Behaviour, public IRunner {
 public:
  /// The root aims this far above each node along world up.
  static constexpr float kNodeLift = 0.5f;
  /// Closer than this to the target counts as arrived.
  static constexpr float kArrivalDistance = 0.05f;

  engine::InterfaceRef<IHorizontalMovement> _controller;
  engine::InterfaceRef<ITrackPath> _track;
  TrackNodeRef _lastNode;
  TrackNodeRef _nextNode;
  float _distance = 0;
  float speed = 8;
  engine::Ref<engine::GameObject> runningObject;
  /// While true the steering leaves the running object where it is (the finish rush sets it).
  bool IsHolding = false;

  IRunningManager<RunningGameState>* Manager() const { return _manager.get(); }
  engine::GameObject* RunningObject() const { return runningObject.get(); }

  bool IsRunning() const override { return _isRunning; }
  engine::Vector3 RunningPosition() const override;
  void OnGameStart() override;
  void OnGameFinish() override;
  void SetNextNode(ITrackNode* node) override;
  void OnArrivalAtNode() override;
  void SetSpeed(float value) { speed = value; }

  /// Subscribes to the state machine; a runner created while the track is being rebuilt
  /// removes itself at once.
  void Initialize(IRunningManager<RunningGameState>* manager, ITrackPath* track);

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void HashState(engine::StateHasher& h) const override;

 private:
  void OnStateChanged(RunningGameState state);
  void Run();

  engine::InterfaceRef<IRunningManager<RunningGameState>> _manager;
  bool _isRunning = false;
};

}  // namespace game
