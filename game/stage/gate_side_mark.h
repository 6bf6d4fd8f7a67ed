#pragma once
// Says by shape whose side a side gate serves: a halo on an angel gate's lintel, horns on a devil
// gate's. Once the player has chosen a side, the gates that help it glow and the others are
// veiled, so a gate's effect is plain before it is hit. Follows the gate's current side, so the
// marks turn with the track's flip. Sits on the gate next to its `Gate`.
#include "engine/core/world.h"

namespace game {

class GateSideMark : public engine::Behaviour {
 public:
  /// The looks, one shown at a time: the side's mark alone before the side is chosen, then the
  /// mark with a glow (the gate helps the chosen side) or with a veil (it harms it).
  engine::Ref<engine::GameObject> haloMark, hornsMark;
  engine::Ref<engine::GameObject> haloGlow, haloVeil, hornsGlow, hornsVeil;

  void LateUpdate() override;

 private:
  int shown_ = -1;
};

}  // namespace game
