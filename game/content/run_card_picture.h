#pragma once
// Shows, on a raw image, the card the character earned in this run: its actual image, or its
// side's picture at the level it reached (the basic card at level 0). Set whenever the element
// is shown, so a stage-end panel always shows the run it ends.
#include "engine/core/world.h"

namespace game {

class RunCardPicture : public engine::Behaviour {
 public:
  void OnEnable() override;
};

}  // namespace game
