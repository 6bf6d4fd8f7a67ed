/*
 * Runs the consent flow as a chain of asynchronous steps: refresh the information, show the form
 * if required, then call the scene's chosen operation if ads may be requested. Start wires the
 * buttons and begins the chain; the module's callbacks post their work through Hop, so component
 * state changes on the main thread. Results travel as a message, empty for success, through Chain
 * to the caller and the error popup. The flag gathering_ spans the flow, so that other components
 * can wait for its end.
 */
#include "game/shell/gdpr.h"

#include <optional>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/shell/game_services.h"
#include "game/shell/named_operations.h"
#include "platform/consent/consent_module.h"
#include "platform/reachability/reachability.h"

namespace game {
namespace {

// Translates the module's optional error into the convention of CompletionCallback: no error
// becomes an empty message.
std::string MessageOf(const std::optional<platform::FormError>& error) { return error ? error->message : std::string(); }

}  // namespace

platform::ConsentModule* GDPR::Module() const {
  GameServices* services = GameServices::Find(world());
  return services ? services->devices().consent.get() : nullptr;
}

bool GDPR::CanRequestAds() const {
  const platform::ConsentModule* module = Module();
  return module && module->CanRequestAds();
}

void GDPR::Start() {
  if (!DisplayConsent) return;
  if (engine::GameObject* popup = ErrorPopup.get()) popup->SetActive(false);
  if (engine::Button* update = UpdateConsentButton.get())
    update->onClick.Add(engine::Delegate<>::Bound(this, [this] { ShowConsentOptionsForm(nullptr); }));
  if (engine::Button* reset = ResetConsentButton.get())
    reset->onClick.Add(engine::Delegate<>::Bound(this, [this] { ResetConsentInformation(); }));

  // The buttons are wired before this check, so they respond even when the component started
  // offline; only the automatic gathering is skipped.
  if (!platform::IsReachable(world().application.internetReachability)) return;
  engine::Debug::Log("Google Mobile Ads gathering consent.");
  GatherConsent([this](const std::string& message) {
    if (!message.empty()) {
      engine::Debug::LogError("Failed to gather consent: " + message);
    } else if (const platform::ConsentModule* module = Module()) {
      engine::Debug::Log("Consent Status: " + std::string(platform::ConsentStatusName(module->GetConsentStatus())));
    }
  });
}

// Wraps a callback, which may be null, so that the caller hears the result first and the popup
// follows. An empty message opens no popup.
GDPR::CompletionCallback GDPR::Chain(CompletionCallback callback) {
  return [this, callback = std::move(callback)](const std::string& message) {
    if (callback) callback(message);
    ShowError(message);
  };
}

void GDPR::GatherConsent(CompletionCallback callback) {
  engine::Debug::Log("Gathering consent.");
  CompletionCallback chain = Chain(std::move(callback));
  platform::ConsentModule* module = Module();
  if (!module) {
    chain("There is no consent module on this device.");
    return;
  }
  // Set before the request goes out, so a waiter sees the flow as running from the start. Without
  // a module the method has already returned and the flag stays false.
  gathering_ = true;
  // Every answer hops to the main thread and is dropped if this component has gone meanwhile.
  const MainThreadHop::Poster post = Hop();
  // The callback itself only copies its captures and posts; `this` is dereferenced inside the
  // posted step, which runs only while the component is alive. Keep member access out of the outer
  // lambda, since it may run on another thread.
  module->RequestConsentInfoUpdate({}, [this, post, chain](std::optional<platform::FormError> error) {
    post([this, post, chain, error] {
      UpdatePrivacyButton();
      // A failed refresh ends the flow here: no form is shown and the target is not called.
      if (error) {
        gathering_ = false;
        chain(MessageOf(error));
        return;
      }
      // Looked up again because the answer comes later and the world's services can have been
      // replaced since the request.
      platform::ConsentModule* m = Module();
      if (!m) {
        gathering_ = false;
        return;
      }
      m->LoadAndShowConsentFormIfRequired([this, post, chain](std::optional<platform::FormError> formError) {
        post([this, chain, formError] {
          UpdatePrivacyButton();
          chain(MessageOf(formError));
          // Asked even after a form error: the module's answer decides whether the target is
          // called, not the outcome of the form.
          if (CanRequestAds()) CallTarget();
          gathering_ = false;
        });
      });
    });
  });
}

// Reopens the choices outside the gathering flow: it leaves gathering_ alone and does not call the
// target operation.
void GDPR::ShowConsentOptionsForm(CompletionCallback callback) {
  CompletionCallback chain = Chain(std::move(callback));
  platform::ConsentModule* module = Module();
  if (!module) {
    chain("There is no consent module on this device.");
    return;
  }
  module->ShowPrivacyOptionsForm([this, post = Hop(), chain](std::optional<platform::FormError> error) {
    post([this, chain, error] {
      UpdatePrivacyButton();
      chain(MessageOf(error));
    });
  });
}

MainThreadHop::Poster GDPR::Hop() {
  // Posters share one state with hop_, so opening it again for each request is harmless and a
  // single Close silences the copies still held by callbacks.
  hop_.Open(*this, world().mainThread);
  return hop_.poster();
}

// Stops later posts; steps already in the queue are stopped by their own check that the owner
// still exists.
void GDPR::OnDestroy() { hop_.Close(); }

void GDPR::ResetConsentInformation() {
  if (platform::ConsentModule* module = Module()) module->Reset();
  UpdatePrivacyButton();
}

void GDPR::ShowError(const std::string& message) {
  if (message.empty()) return;
  if (engine::Text* text = ErrorText.get()) text->set_text(message);
  if (engine::GameObject* popup = ErrorPopup.get()) popup->SetActive(true);
}

// Without a module the button is disabled, as there would be no form to open.
void GDPR::UpdatePrivacyButton() {
  engine::Button* button = UpdateConsentButton.get();
  if (!button) return;
  const platform::ConsentModule* module = Module();
  button->set_interactable(module && module->GetPrivacyOptionsRequirementStatus() ==
                                         platform::PrivacyOptionsRequirementStatus::Required);
}

// The name is looked up under the target's exact runtime type, so an operation registered for a
// base class is not found. An unknown name does nothing, as the result of Call is not used.
void GDPR::CallTarget() {
  engine::Component* target = targetScript.get();
  if (!target || selectedMethodName.empty()) return;
  NamedOperations::Call(*target, selectedMethodName);
}

}  // namespace game
