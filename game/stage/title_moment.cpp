#include "game/stage/title_moment.h"

#include <algorithm>

#include "engine/core/frame_system.h"
#include "game/running/running_manager.h"
#include "game/shell/pause_state.h"
#include "game/stage/game_manager.h"

namespace game {

namespace {

// Lives in the world, which lasts the whole app start, so scene loads do not reset it.
struct TitleOnce : engine::FrameSystem {
  bool had = false;
};

TitleOnce& OnceOf(engine::World& world) {
  if (TitleOnce* once = world.GetSystem<TitleOnce>()) return *once;
  return world.AddSystem<TitleOnce>();
}

}  // namespace

bool TitleMoment::HadTitle(engine::World& world) { return OnceOf(world).had; }

void TitleMoment::Start() {
  // Only the game's own stage screen opens on the title, not the developers' bare runs.
  const bool gameScene = world().sceneManager.GetActiveScene().name == GameManager::kGameSceneName;
  TitleOnce& once = OnceOf(world());
  const GameManager* gm = GameManager::Instance();
  const bool show = gameScene && gm && !once.had && !gm->IsReplay();
  if (gameScene) once.had = true;
  phase_ = show ? Phase::Showing : Phase::Done;
  if (engine::GameObject* shown = title.get()) shown->SetActive(show);
  if (engine::CanvasGroup* g = group.get()) g->set_alpha(1);
}

bool TitleMoment::RunWaits() const {
  const RunningManager* manager = run.get();
  return manager && manager->GameState() == RunningGameState::Ready;
}

void TitleMoment::Update() {
  if (phase_ == Phase::Done) return;
  engine::GameObject* shown = title.get();
  if (!shown) {
    phase_ = Phase::Done;
    return;
  }
  const float dt = world().time.unscaledDeltaTime();
  if (phase_ == Phase::Showing) {
    // The run was started some other way: the title steps aside without bringing the button.
    if (run.get() && !RunWaits() && run->GameState() != RunningGameState::Initialize) {
      phase_ = Phase::Fading;
      return;
    }
    if (engine::GameObject* button = startButton.get(); button && button->activeSelf()) button->SetActive(false);
    // A full-screen ad in front sends the app to the background.
    const bool seen = shown->activeInHierarchy() && !PauseState::Of(world()).IsPaused() &&
                      world().time.timeScale() > 0 && !world().applicationPaused();
    if (!seen) return;
    shownFor_ += dt;
    if (shownFor_ >= kShowSeconds || world().input.GetMouseButtonDown(0)) GiveWay();
    return;
  }
  fadedFor_ += dt;
  if (engine::CanvasGroup* g = group.get()) g->set_alpha(1.0f - std::min(1.0f, fadedFor_ / kFadeSeconds));
  if (fadedFor_ >= kFadeSeconds) {
    shown->SetActive(false);
    phase_ = Phase::Done;
  }
}

void TitleMoment::GiveWay() {
  phase_ = Phase::Fading;
  if (engine::GameObject* button = startButton.get(); button && RunWaits()) button->SetActive(true);
}

}  // namespace game
