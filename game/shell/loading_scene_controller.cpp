/*
 * Covers a scene change with an overlay that outlives it. LoadScene subscribes to scene loads and
 * starts LoadRoutine, which fades in, loads with activation held back and then releases the scene;
 * OnSceneLoaded recognises the requested name, unsubscribes and starts FadeOutRoutine. The flag
 * busy_ spans all of this, and together with op_ it decides whether another request is accepted.
 */
#include "game/shell/loading_scene_controller.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/shell/ad_mob.h"
#include "game/shell/loader_fade.h"
#include "game/shell/loading_manager.h"

namespace game {
LoadingSceneController* LoadingSceneController::Instance(engine::World& world) {
  // The stored reference is shared by all worlds of the process, so an overlay living in another
  // world must not be returned here.
  if (LoadingSceneController* live = instance.get(); live && &live->world() == &world) return live;
  if (auto* found = world.FindObjectOfType<LoadingSceneController>(true)) {
    instance = found;
    return found;
  }
  if (!world.resources.Contains(kPrefabName)) return nullptr;
  engine::GameObject* go = world.Instantiate(world.resources.Load(kPrefabName));
  auto* made = go ? go->GetComponent<LoadingSceneController>() : nullptr;
  if (!made) {
    engine::Debug::LogError(fmt::format("The resource {} carries no LoadingSceneController", kPrefabName));
    if (go) world.Destroy(go);
    return nullptr;
  }
  // It lasts from now on, also through a load that starts before its first frame.
  world.DontDestroyOnLoad(go);
  go->SetActive(false);
  instance = made;
  return made;
}

void LoadingSceneController::Start() {
  // Instance also adopts an overlay placed in a scene when none is stored yet; a different result
  // means this one is a duplicate.
  if (Instance(world()) != this) {
    world().Destroy(&gameObject());
    return;
  }
  if (!gameObject().transform().parent()) world().DontDestroyOnLoad(&gameObject());
}

void LoadingSceneController::LoadScene(std::string sceneName) {
  // Refuses while the overlay fades in (no op_ yet) or the scene is loading. During the fade-out
  // after a finished load busy_ is still true but op_ is done, so a new request is accepted.
  if (busy_ && (!op_ || !op_->isDone())) {
    engine::Debug::LogWarning(
        fmt::format("LoadingSceneController: {} is already loading; {} is not loaded", loadSceneName, sceneName));
    return;
  }
  gameObject().SetActive(true);
  if (engine::CanvasGroup* group = canvasGroup.get()) group->blocksRaycasts = true;
  // Ends a fade-out left from the previous load, which would otherwise clear busy_ and hide the
  // overlay in the middle of this one.
  StopAllCoroutines();
  world().sceneManager.sceneLoaded.AddMember(this, &LoadingSceneController::OnSceneLoaded);
  loadSceneName = std::move(sceneName);
  // The previous, finished operation must go, or the check above would let a second request
  // through during the fade-in.
  op_.reset();
  busy_ = true;
  StartCoroutine(LoadRoutine());
}

// On success this routine ends at the release of the scene; the fade-out is started by
// OnSceneLoaded, not from here.
engine::Routine LoadingSceneController::LoadRoutine() {
  if (engine::Image* bar = progressBar.get()) bar->set_fillAmount(0.0f);
  co_await LoaderFade(world(), canvasGroup, engine::Ref<engine::GameObject>(&gameObject()), true);

  op_ = world().sceneManager.LoadSceneAsync(loadSceneName);
  if (!op_) {
    // An unknown scene: the overlay steps aside again rather than cover the game for ever.
    world().sceneManager.sceneLoaded.RemoveMember(this, &LoadingSceneController::OnSceneLoaded);
    // busy_ stays true with op_ null until this fade ends, so requests made in the meantime are
    // refused.
    StartCoroutine(FadeOutRoutine());
    co_return;
  }
  op_->allowSceneActivation = false;
  float timer = 0.0f;
  while (!op_->isDone()) {
    const float progress = op_->progress();
    if (progress < LoadingManager::kLoadedProgress) {
      if (engine::Image* bar = progressBar.get()) bar->set_fillAmount(progress);
    } else {
      timer += world().time.unscaledDeltaTime();
      const float shown = LoaderFinishingBar(timer / LoadingManager::kFinishSeconds);
      if (engine::Image* bar = progressBar.get()) bar->set_fillAmount(shown);
      const ADMob* ads = ADMob::Instance();
      // The timer starts at 0.9, so a ready ad releases the scene after about 1 s, and with no ad
      // or no ad manager it goes just after 5 s.
      if (LoaderBarIsFull(shown) && ((ads && ads->CanShowAppOpenAd()) || timer > LoadingManager::kMaxAdWaitSeconds)) {
        op_->allowSceneActivation = true;
        co_return;
      }
    }
    co_await engine::NextFrame{};
  }
}

void LoadingSceneController::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode /*mode*/) {
  // Returning before the removal keeps the subscription alive until the requested scene arrives.
  if (scene.name != loadSceneName) return;
  world().sceneManager.sceneLoaded.RemoveMember(this, &LoadingSceneController::OnSceneLoaded);
  StartCoroutine(FadeOutRoutine());
}

engine::Routine LoadingSceneController::FadeOutRoutine() {
  // The scene has arrived: taps go to it while the overlay fades away.
  if (engine::CanvasGroup* group = canvasGroup.get()) group->blocksRaycasts = false;
  // The empty owner keeps LoaderFade from hiding the object, so this routine can clear busy_ first
  // and then hide it itself.
  co_await LoaderFade(world(), canvasGroup, engine::Ref<engine::GameObject>(), false);
  busy_ = false;
  gameObject().SetActive(false);
}

}  // namespace game
