#include "game/running/running_manager.h"

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"

namespace game {

void RunningManager::Awake() {
  // Start-up happens when the component is created, before any other component of the scene
  // has subscribed; the game manager's start-up then builds the first track.
  if (auto* track = GetComponent<ITrackPath>()) _track = track;
  else engine::Debug::LogWarning("RunningManager: Track이 할당되지 않았습니다.");
  SetGameState(RunningGameState::Initialize);
}

void RunningManager::SetGameState(RunningGameState value) {
  _currentState = value;
  onStateChanged.Invoke(value);
  // Reset after the handlers, so a handler still sees the time spent in the previous state.
  _stateTimer = 0;
}

void RunningManager::Update() {
  _stateTimer += world().time.deltaTime();
  switch (_currentState) {
    case RunningGameState::Initialize:
    case RunningGameState::Ready:
    case RunningGameState::Running: return;
    case RunningGameState::Finished: SetGameState(RunningGameState::Initialize); return;
  }
  ThrowStateOutOfRange(_currentState);
}

void RunningManager::HashState(engine::StateHasher& h) const { h.Add(static_cast<int>(_currentState)); }

}  // namespace game
