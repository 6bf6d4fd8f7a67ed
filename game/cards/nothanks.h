#pragma once
// Holds back the decline button of an offer panel (the second-pack offer) for a moment after the
// panel opens.
#include "engine/core/world.h"

namespace game {

class Nothanks : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> NothanksBtn;

  void OnEnable() override;
};

}  // namespace game
