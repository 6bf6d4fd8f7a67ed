#pragma once
// Whether the push client's dependencies on the device are in place.
#include <string_view>

namespace platform {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

/// The enumerator's name ("Available", "UnavailableMissing", ...), for the log.
std::string_view DependencyStatusName(DependencyStatus status);

}  // namespace platform
