/*
 * Subscribes to the running manager's state changes and, on entering or leaving Running, hides the
 * targets or restores their recorded visibility.
 */
#include "game/stage/hidden_while_running.h"

#include "game/running/running_manager.h"

namespace game {

void HiddenWhileRunning::Start() {
  if (RunningManager* m = manager.get()) m->OnStateChanged().AddMember(this, &HiddenWhileRunning::OnStateChanged);
}

void HiddenWhileRunning::OnDestroy() {
  if (RunningManager* m = manager.get()) m->OnStateChanged().RemoveMember(this, &HiddenWhileRunning::OnStateChanged);
}

void HiddenWhileRunning::OnStateChanged(RunningGameState state) {
  // `hidden_` lets a repeated Running notice pass; recording again would store the targets as
  // already hidden.
  if (state == RunningGameState::Running && !hidden_) {
    shownBefore_.clear();
    for (const auto& target : targets) {
      engine::GameObject* go = target.get();
      // A missing target still records false, so the indexes of both lists stay matched for the
      // restore.
      shownBefore_.push_back(go && go->activeSelf());
      if (go) go->SetActive(false);
    }
    hidden_ = true;
  } else if (state != RunningGameState::Running && hidden_) {
    for (std::size_t i = 0; i < targets.size() && i < shownBefore_.size(); ++i)
      if (engine::GameObject* go = targets[i].get()) go->SetActive(shownBefore_[i]);
    hidden_ = false;
  }
}

}  // namespace game
