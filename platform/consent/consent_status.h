#pragma once
// Where the player's advertising consent stands.
#include <string_view>

namespace platform {

enum class ConsentStatus {
  Unknown,      // no consent information has been requested yet
  Required,     // the player must answer the consent form before personalised ads
  NotRequired,  // the player is outside a consent region
  Obtained,     // the player has answered the form
};

/// "Unknown", "Required", "NotRequired" or "Obtained", for the log.
std::string_view ConsentStatusName(ConsentStatus status);

enum class PrivacyOptionsRequirementStatus { Unknown, Required, NotRequired };

std::string_view PrivacyOptionsRequirementStatusName(PrivacyOptionsRequirementStatus status);

}  // namespace platform
