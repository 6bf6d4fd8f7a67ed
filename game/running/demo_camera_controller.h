#pragma once
// Places the main camera for the run: the start view while the runner waits, the follow view
// while it runs, the wider rush view for the finish rush and the end view for the finish screen.
// The camera hangs under the runner's root, so the fixed views are local to it.
#include "engine/core/world.h"
#include "game/running/running_game_state.h"
#include "game/running/running_manager.h"

namespace game {

class DemoCameraController : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _target;
  engine::Ref<RunningManager> manager;
  engine::Vector3 offset{0, 4, -6};
  engine::Ref<engine::GameObject> defaultPosition;
  /// Selects the rush view every frame (the finish sequence sets it).
  bool isRush = false;

  void SetRushCam();
  /// The overview; no game operation calls it, a screen control may.
  void SetCamera();
  /// The end view; the follow view stops for good until the next run.
  void SetEndCamera();

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnStateChanged(RunningGameState state);
  void SetFieldOfView(float degrees);
};

}  // namespace game
