#pragma once
// The card pack earned with the stage screen's card-pack button: opens the pack canvas marked as
// such (its third card then replays the stage and no second pack is offered).
#include "engine/core/world.h"

namespace game {

class CardPackButtonPanel : public engine::Behaviour {
 public:
  /// The pack canvas (with its GachaScript).
  engine::Ref<engine::GameObject> GatchaCanvas;

  void OnEnable() override;
};

}  // namespace game
