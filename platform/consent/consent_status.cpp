/*
 * Turns the two consent enums into text; the local module writes these names to its file, so their
 * spelling must match the tables it parses with.
 */
#include "platform/consent/consent_status.h"

namespace platform {

std::string_view ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Obtained: return "Obtained";
  }
  // Reached only by a value outside the enum.
  return "Unknown";
}

std::string_view PrivacyOptionsRequirementStatusName(PrivacyOptionsRequirementStatus status) {
  switch (status) {
    case PrivacyOptionsRequirementStatus::Unknown: return "Unknown";
    case PrivacyOptionsRequirementStatus::Required: return "Required";
    case PrivacyOptionsRequirementStatus::NotRequired: return "NotRequired";
  }
  return "Unknown";
}

}  // namespace platform
