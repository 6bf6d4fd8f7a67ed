#pragma once
// Short vibrations for game events. A phone build plays them through the device's feedback
// generator; calls may come from any thread and return at once.
#include <string_view>

namespace platform {

enum class HapticImpact { Light, Medium, Heavy };

/// "Light", "Medium" or "Heavy".
std::string_view HapticImpactName(HapticImpact impact);

class Haptics {
 public:
  virtual ~Haptics() = default;
  /// An impact of the given strength; an unknown value is logged and skipped.
  virtual void Impact(HapticImpact impact) = 0;
};

}  // namespace platform
