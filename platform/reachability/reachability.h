#pragma once
// Whether the device can reach the internet, and how. A phone build asks the OS's connectivity
// service; the desktop reads its network interfaces. Calls may come from any thread.
#include <string_view>

#include "engine/core/application.h"

namespace platform {

/// "NotReachable", "ReachableViaCarrierDataNetwork" or "ReachableViaLocalAreaNetwork".
std::string_view NetworkReachabilityName(engine::NetworkReachability reachability);
constexpr bool IsReachable(engine::NetworkReachability reachability) {
  return reachability != engine::NetworkReachability::NotReachable;
}

class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual engine::NetworkReachability Current() = 0;
};

}  // namespace platform
