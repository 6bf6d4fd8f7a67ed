#pragma once
// The loading scene's loader. It fades the loading screen in, loads the next scene of the build
// order in the background with the bar and a "50.0%"-style text, shows "Ver. " and the build's
// version, and lets the scene activate once the bar is full (1 s after the load reached 0.9) and
// either an app-open ad is ready or 5 s have passed since 0.9. When the next scene has loaded,
// the app-open ad is asked for, once. All timing is real time: a time scale of 0 stalls nothing.
//
// In the game's loading scene the consent flow runs alongside (`consentGate`): the scene waits
// for the player's answer (and for a consent error's popup to be put away) before it activates,
// so the first ad never comes up over the form.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine

namespace game {

class GDPR;

class LoadingManager : public engine::Behaviour {
 public:
  /// The background load counts as complete at this progress.
  static constexpr float kLoadedProgress = 0.9f;
  /// The bar runs from 0.9 to 1 over this many seconds.
  static constexpr float kFinishSeconds = 1.0f;
  /// The longest wait for an app-open ad after the load reached 0.9.
  static constexpr float kMaxAdWaitSeconds = 5.0f;

  // --- design values --------------------------------------------------------------------------
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Text> versionText;
  /// The consent flow the activation waits for (none: it waits for nothing).
  engine::Ref<GDPR> consentGate;

  /// The running background load.
  std::shared_ptr<engine::AsyncOperation> op;

  void Start() override;

  /// The consent step's continuation (named "ContinueLoading" for the consent flow): ads may be
  /// requested, so the loaded scene may come up.
  void ContinueLoading();

  /// Scene-loaded handler: asks the advertisement manager for the app-open ad.
  static void ShowAppOpenAd(engine::Scene scene, engine::LoadSceneMode mode);

 private:
  engine::Routine LoadRoutine();
  bool WaitingForConsent() const;

  bool consentContinued_ = false;
};

}  // namespace game
