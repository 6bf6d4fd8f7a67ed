#pragma once
// On a button that offers a rewarded ad: the button can be pressed exactly while an ad is ready.
#include "engine/core/world.h"

namespace game {

class RewardedADBtnManager : public engine::Behaviour {
 public:
  void FixedUpdate() override;
};

}  // namespace game
