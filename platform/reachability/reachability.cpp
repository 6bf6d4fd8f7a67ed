/*
 * Maps each reachability value to its enumerator's name as a fixed literal.
 */
#include "platform/reachability/reachability.h"

namespace platform {

std::string_view NetworkReachabilityName(engine::NetworkReachability reachability) {
  switch (reachability) {
    case engine::NetworkReachability::NotReachable: return "NotReachable";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  // A value outside the enum reads as NotReachable, though IsReachable would count it as
  // reachable.
  return "NotReachable";
}

}  // namespace platform
