#pragma once
// Watches the network every frame. Without it the game freezes (time scale 0) under the alert
// "Popup_ConnectionAlert"; with the network back the alert goes and the time scale returns. The
// checker and its alert survive scene loads; a second checker destroys itself.
//
// The pause screen freezes the game through the time scale too: the checker's restore leaves a
// paused game paused (PauseState), and closing the pause screen asks it what the time scale
// should be.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class InternetConnectionChecker : public engine::Behaviour {
 public:
  static constexpr const char* kAlertName = "Popup_ConnectionAlert";

  static InternetConnectionChecker* Instance() { return instance_.get(); }

  float TimeScaleWhenInternet = 1.0f;
  float TimeScaleWhenNoInternet = 0.0f;
  engine::Ref<engine::GameObject> ConnectionAlert;
  bool previousConnectionStatus = true;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// The time scale the network asks for now.
  float WantedTimeScale() const { return previousConnectionStatus ? TimeScaleWhenInternet : TimeScaleWhenNoInternet; }

 private:
  static inline engine::Ref<InternetConnectionChecker> instance_;
  bool alertMissing_ = false;
};

}  // namespace game
