#pragma once
// The big-finish confetti group: registers itself with the game manager when enabled, and plays
// the particle effects of its direct children when a rush breaks every wall.
#include "engine/core/world.h"

namespace game {

class FinishConfetti : public engine::Behaviour {
 public:
  void PlayConfetties();

  void OnEnable() override;
};

}  // namespace game
