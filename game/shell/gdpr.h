#pragma once
// Advertising consent through the device's consent module. Before the first frame, when the
// device is online, it refreshes the consent information, shows the consent form if the module
// says one is required, reports errors in a popup, and, once ads may be requested, calls the
// operation the scene chose (`targetScript` + `selectedMethodName`, looked up among the
// operations registered with NamedOperations). Offline it does nothing at all. The module's
// answers arrive on its own thread; they are handed to the main thread before anything runs.
//
// Two optional buttons reopen the privacy options and reset the stored consent.
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/shell/main_thread_hop.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace platform {
class ConsentModule;
}

namespace game {

class GDPR : public engine::Behaviour {
 public:
  /// Receives a message: empty when the step succeeded.
  using CompletionCallback = std::function<void(const std::string& message)>;

  // --- design values --------------------------------------------------------------------------
  bool DisplayConsent = true;
  engine::Ref<engine::Button> ResetConsentButton;
  engine::Ref<engine::Button> UpdateConsentButton;
  engine::Ref<engine::GameObject> ErrorPopup;
  engine::Ref<engine::Text> ErrorText;
  engine::Ref<engine::Component> targetScript;
  std::string selectedMethodName;

  void Start() override;
  void OnDestroy() override;

  /// The module's answer whether ads may be requested now (false without a module).
  bool CanRequestAds() const;
  void GatherConsent(CompletionCallback callback);
  void ShowConsentOptionsForm(CompletionCallback callback);
  void ShowConsentAgain() { ShowConsentOptionsForm(nullptr); }
  void ResetConsentInformation();

  /// Makes the privacy-options button interactable exactly when the module requires the entry point.
  void UpdatePrivacyButton();

  /// From GatherConsent until its flow has ended (answered, not needed, or failed).
  bool IsGatheringConsent() const { return gathering_; }

 private:
  platform::ConsentModule* Module() const;
  CompletionCallback Chain(CompletionCallback callback);
  void ShowError(const std::string& message);
  void CallTarget();

  MainThreadHop::Poster Hop();

  MainThreadHop hop_;
  bool gathering_ = false;
};

}  // namespace game
