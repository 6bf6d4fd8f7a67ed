/*
 * Maps each impact strength to a fixed literal; a value outside the enum falls through to
 * "Unknown".
 */
#include "platform/haptics/haptics.h"

namespace platform {

std::string_view HapticImpactName(HapticImpact impact) {
  switch (impact) {
    case HapticImpact::Light: return "Light";
    case HapticImpact::Medium: return "Medium";
    case HapticImpact::Heavy: return "Heavy";
  }
  return "Unknown";
}

}  // namespace platform
