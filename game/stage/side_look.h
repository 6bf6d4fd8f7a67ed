#pragma once
// Shows the character's side by shape: a halo and feathered wings on the angel side; horns, bat
// wings and a tail on the devil side; none of them before the start gate. It follows the side the
// character stands on now, so a side flip shows the moment it happens. Sits on the character
// next to its `Player`; the pieces are children of the body, so they roll with the card.
#include <vector>

#include "engine/core/world.h"
#include "engine/render/material.h"

namespace game {

class Player;

class SideLook : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> angelPieces;
  std::vector<engine::Ref<engine::GameObject>> devilPieces;
  /// The card frame's material takes the side's colour (neutral before the start gate).
  engine::MaterialPtr frameMaterial;
  engine::Color neutralFrame{0.92f, 0.92f, 0.95f, 1};
  engine::Color angelFrame{1.0f, 0.85f, 0.35f, 1};
  engine::Color devilFrame{0.55f, 0.1f, 0.25f, 1};

  /// 0 neutral, 1 angel, 2 devil: what is shown now.
  int shown() const { return shown_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void Show(int look);
  int shown_ = -1;
};

}  // namespace game
