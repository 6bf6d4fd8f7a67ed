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

void GameStartButton::OnStateChanged(RunningGameState state) {
  // A handler before this one may already have moved on: the track factory sets Ready from inside
  // the Initialize dispatch, and that Initialize then reaches this button after the Ready. The
  // manager's state is the one that holds.
  RunningManager* m = manager.get();
  gameObject().SetActive((m ? m->GameState() : state) == RunningGameState::Ready);
}

}  // namespace game
