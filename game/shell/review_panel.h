#pragma once
// The yes/no question that leads to the store review: yes starts the review flow and hides the
// panel, no only hides it.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}

namespace game {

class ReviewPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> yesBtn;
  engine::Ref<engine::Button> noBtn;

  void Awake() override;
};

}  // namespace game
