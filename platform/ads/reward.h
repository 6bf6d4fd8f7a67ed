#pragma once
// What a rewarded ad grants when it is watched to the end, as configured for its unit.
#include <string>

namespace platform {

struct Reward {
  std::string type;
  double amount = 0.0;
};

}  // namespace platform
