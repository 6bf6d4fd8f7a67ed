#pragma once
// The floating value indicator: shows what the last gates, items or pads gave, summing the gains
// of one side that come within a second of each other.
#include "engine/anim/animator.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/render/text_mesh.h"

namespace game {

class ValueIndicator : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _angel;
  engine::Ref<engine::GameObject> _devil;
  engine::Ref<engine::TextMesh> _angelValueTmp;
  engine::Ref<engine::TextMesh> _devilValueTmp;
  engine::Ref<engine::Animator> _anim;
  /// The side of the running total.
  bool currentSide = true;
  /// The running total shown.
  int value = 0;

  void SetIndicator(bool _side, int _value);
  engine::Routine PlayIndicator();
};

}  // namespace game
