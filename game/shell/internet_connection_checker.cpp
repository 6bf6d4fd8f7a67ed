#include "game/shell/internet_connection_checker.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/shell/pause_state.h"
#include "game/shell/slow_motion.h"
#include "platform/reachability/reachability.h"

namespace game {

void InternetConnectionChecker::Awake() {
  if (world().FindObjectsOfType<InternetConnectionChecker>(true).size() > 1) {
    world().Destroy(&gameObject());
    return;
  }
  instance_ = this;
  if (!gameObject().transform().parent()) world().DontDestroyOnLoad(&gameObject());
}

void InternetConnectionChecker::OnDestroy() {
  // A duplicate that destroyed itself in Awake must not clear the surviving checker's
  // registration.
  if (instance_.get() == this) instance_ = nullptr;
}

void InternetConnectionChecker::Update() {
  bool justCreated = false;
  if (!ConnectionAlert.get() && !alertMissing_) {
    // Without its template the check goes on without an alert (said once, not every frame).
    alertMissing_ = !world().resources.Contains(kAlertName);
    engine::GameObject* alert = alertMissing_ ? nullptr : world().Instantiate(world().resources.Load(kAlertName));
    if (alertMissing_) engine::Debug::LogWarning(std::string("There is no resource ") + kAlertName);
    if (alert) {
      if (!alert->transform().parent()) world().DontDestroyOnLoad(alert);
      alert->SetActive(false);
      ConnectionAlert = alert;
    }
    justCreated = true;
  }
  const bool connected = platform::IsReachable(world().application.internetReachability);
  if (connected == previousConnectionStatus && !justCreated) return;
  previousConnectionStatus = connected;
  // A game the player paused stays paused when the network returns.
  const bool paused = PauseState::Of(world()).IsPaused();
  // A slow motion under way goes on once the network is back.
  world().time.set_timeScale(connected ? (paused ? 0.0f : SlowMotion::ScaleFor(world(), TimeScaleWhenInternet))
                                       : TimeScaleWhenNoInternet);
  if (engine::GameObject* alert = ConnectionAlert.get()) alert->SetActive(!connected);
}

}  // namespace game
