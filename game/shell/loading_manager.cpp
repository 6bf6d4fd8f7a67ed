/*
 * Drives the loading screen from one coroutine: fade in, load the next scene with activation held
 * back, then release it when bar, consent and ad conditions agree. The consent flow reaches
 * ContinueLoading by name through NamedOperations, while WaitingForConsent polls the gate. Start
 * also hooks a static handler that asks for the app-open ad after the scene change, when this
 * loader may be gone.
 */
#include "game/shell/loading_manager.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/shell/ad_mob.h"
#include "game/shell/gdpr.h"
#include "game/shell/loader_fade.h"
#include "game/shell/named_operations.h"

namespace game {
namespace {

// Registers during static initialization, so the name is in the table before a consent flow can
// ask for it.
const bool kRegistered = [] {
  NamedOperations::Register<LoadingManager>("ContinueLoading", &LoadingManager::ContinueLoading);
  return true;
}();

}  // namespace

void LoadingManager::Start() {
  (void)kRegistered;
  // The handler outlives this loader (its scene goes when the next one arrives): a free
  // function, removed again once it has run.
  world().sceneManager.sceneLoaded.Add(
      engine::Delegate<engine::Scene, engine::LoadSceneMode>::Function(&LoadingManager::ShowAppOpenAd));
  StartCoroutine(LoadRoutine());
  if (engine::Text* text = versionText.get()) text->set_text("Ver. " + engine::Application::version());
}

void LoadingManager::ContinueLoading() {
  consentContinued_ = true;
  engine::Debug::Log("Consent gathered: the game may come up.");
}

// The popup is tested first, so a visible error holds the scene even after ContinueLoading. Once
// it is closed, a failed flow no longer blocks, because gathering has ended although
// consentContinued_ is still false.
bool LoadingManager::WaitingForConsent() const {
  const GDPR* gate = consentGate.get();
  if (!gate) return false;
  // A consent error stays readable until the player puts its popup away.
  const engine::GameObject* popup = gate->ErrorPopup.get();
  if (popup && popup->activeInHierarchy()) return true;
  return !consentContinued_ && gate->IsGatheringConsent();
}

void LoadingManager::ShowAppOpenAd(engine::Scene /*scene*/, engine::LoadSceneMode /*mode*/) {
  ADMob* ads = ADMob::Instance();
  // Without an ad manager the handler stays subscribed and tries again at the next scene load.
  if (!ads) return;
  ads->world().sceneManager.sceneLoaded.Remove(
      engine::Delegate<engine::Scene, engine::LoadSceneMode>::Function(&LoadingManager::ShowAppOpenAd));
  ads->ShowAppOpenAd();
}

engine::Routine LoadingManager::LoadRoutine() {
  if (engine::Slider* bar = progressBar.get()) bar->set_value(0.0f);
  co_await LoaderFade(world(), canvasGroup, engine::Ref<engine::GameObject>(&gameObject()), true);

  engine::SceneManager& scenes = world().sceneManager;
  op = scenes.LoadSceneAsync(scenes.GetActiveScene().buildIndex + 1);
  // No operation means there is no next scene to load; the loading screen then simply stays.
  if (!op) co_return;
  op->allowSceneActivation = false;
  float timer = 0.0f;
  while (!op->isDone()) {
    float shown = op->progress();
    if (shown < kLoadedProgress) {
      if (engine::Slider* bar = progressBar.get()) bar->set_value(shown);
    } else {
      // Counts only from the moment the load reached 0.9 and serves both the bar and the ad wait:
      // at 0.5 s the bar shows 0.95, at 1 s it is full, and past 5 s the scene no longer waits for
      // an ad.
      timer += world().time.unscaledDeltaTime();
      shown = LoaderFinishingBar(timer / kFinishSeconds);
      if (engine::Slider* bar = progressBar.get()) bar->set_value(shown);
    }
    if (engine::Text* text = progressText.get()) text->set_text(LoaderPercentText(shown));
    // The time limit covers the ad, not the consent, which may take as long as the player needs.
    // The timer runs on meanwhile, so an answer given after 5 s releases the scene at once.
    if (LoaderBarIsFull(shown) && !WaitingForConsent()) {
      const ADMob* ads = ADMob::Instance();
      if (timer > kMaxAdWaitSeconds || (ads && ads->CanShowAppOpenAd())) {
        op->allowSceneActivation = true;
        co_return;
      }
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace game
