#pragma once
// The consent module: it keeps the player's advertising consent on the device and shows the
// network's consent and privacy-options forms. A phone build puts the vendor's module behind this.
//
// Callbacks arrive on the module's own thread (or inside Pump in the synchronous local mode),
// exactly once per request, with no error on success.
#include <functional>
#include <optional>

#include "platform/consent/consent_status.h"
#include "platform/consent/form_error.h"

namespace platform {

/// The request options; the defaults are what the game asks with.
struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
};

using ConsentCallback = std::function<void(std::optional<FormError> error)>;

class ConsentModule {
 public:
  virtual ~ConsentModule() = default;

  /// Whether ads may be requested now: consent obtained, or not required.
  virtual bool CanRequestAds() const = 0;
  /// Refreshes the consent information (is a form required for this player?).
  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentCallback onDone) = 0;
  /// Shows the consent form if the information says one is required; completes at once (without
  /// error) when none is. Fails when the information has not been requested yet.
  virtual void LoadAndShowConsentFormIfRequired(ConsentCallback onDone) = 0;
  /// Shows the privacy-options form, where the player may change an earlier answer. Fails when the
  /// player needs no privacy-options entry point.
  virtual void ShowPrivacyOptionsForm(ConsentCallback onDone) = 0;
  /// Forgets the stored consent (for testing the first-run flow again).
  virtual void Reset() = 0;
  virtual ConsentStatus GetConsentStatus() const = 0;
  virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const = 0;
};

}  // namespace platform
