#pragma once
// The on-screen start button: starts a run that stands Ready, and shows itself only then.
#include "engine/core/world.h"
#include "game/running/running_manager.h"

namespace game {

class GameStartButton : public engine::Behaviour {
 public:
  engine::Ref<RunningManager> manager;

  /// Bound to the button's click.
  void OnGameStartButtonClicked();

  void Start() override;
  void OnDestroy() override;

 private:
  void OnStateChanged(RunningGameState state);
};

}  // namespace game
