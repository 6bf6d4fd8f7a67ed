#pragma once
// Keeps some stage-screen buttons (the collection's) out of the way while the character runs:
// they hide when the run starts and come back as they were when it ends, so a stage that hides
// them by design keeps them hidden.
#include <vector>

#include "engine/core/world.h"
#include "game/running/running_game_state.h"

namespace game {

class RunningManager;

class HiddenWhileRunning : public engine::Behaviour {
 public:
  engine::Ref<RunningManager> manager;
  std::vector<engine::Ref<engine::GameObject>> targets;

  void Start() override;
  void OnDestroy() override;

 private:
  void OnStateChanged(RunningGameState state);
  std::vector<bool> shownBefore_;
  bool hidden_ = false;
};

}  // namespace game
