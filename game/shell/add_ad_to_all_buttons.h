#pragma once
// Every button on this object and below it (inactive ones too) shows an interstitial when
// pressed, except those tagged "Adbutton" (buttons that show an ad of their own, like a rewarded
// offer). Whether an ad actually comes is the interstitial's own gate: its timer and readiness.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}

namespace game {

class AddAdToAllButtons : public engine::Behaviour {
 public:
  static constexpr const char* kAdButtonTag = "Adbutton";

  std::vector<engine::Ref<engine::Button>> buttons;

  void Start() override;
};

}  // namespace game
