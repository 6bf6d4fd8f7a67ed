#include "game/running/game_start_button.h"

namespace game {

void GameStartButton::OnGameStartButtonClicked() {
  RunningManager* m = manager.get();
  if (m && m->GameState() == RunningGameState::Ready) m->SetGameState(RunningGameState::Running);
}

void GameStartButton::Start() {
  // A state reached before this (the first Ready) does not reach the button: it keeps its
  // design-time visibility until the next change.
  if (RunningManager* m = manager.get()) m->OnStateChanged().AddMember(this, &GameStartButton::OnStateChanged);
}

void GameStartButton::OnDestroy() {
  if (RunningManager* m = manager.get()) m->OnStateChanged().RemoveMember(this, &GameStartButton::OnStateChanged);
}

void GameStartButton::OnStateChanged(RunningGameState state) { gameObject().SetActive(state == RunningGameState::Ready); }

}  // namespace game
