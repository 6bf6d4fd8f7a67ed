#pragma once
// Shows the character's side by shape: a halo and feathered wings on the angel side; horns, bat
// wings and a tail on the devil side; none of them before the start gate. It follows the side the
// character stands on now, so a side flip shows the moment it happens. Sits on the character
// next to its `Player`; the pieces are children of the body, so they roll with the card.
//
// The pieces grow with the level on that side (small at level 0, full at the top level) and
// shrink back when it drops, easing there over a short moment of real time (held while the game
// is frozen).
#include <vector>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace game {

class Player;

/// One side piece. A piece of one shape grows by its own scale about its centre; a merged piece
/// (several shapes in one mesh, each growing from its own root) swaps to the mesh of the growth
/// step: meshes[i] is the piece at SideLook::GrowthOfStep(i).
struct SidePiece {
  engine::Ref<engine::GameObject> object;
  engine::Vector3 fullScale = engine::Vector3::one();
  std::vector<engine::MeshPtr> meshes;
};

class SideLook : public engine::Behaviour {
 public:
  /// Growth of the pieces per level, 0 to 4 (the actual image is as full as the top level).
  static constexpr float kGrowthByLevel[5] = {0.45f, 0.6f, 0.8f, 1.0f, 1.0f};
  static constexpr float kGrowthStep = 0.05f;
  static constexpr int kGrowthSteps = 12;  // 0.45 to 1.0
  /// Growth per second of real time on the way to a new level's size.
  static constexpr float kGrowthSpeed = 1.5f;

  static float GrowthFor(int level);
  static float GrowthOfStep(int step) { return kGrowthByLevel[0] + kGrowthStep * static_cast<float>(step); }
  static int StepOf(float growth);

  std::vector<SidePiece> angelPieces;
  std::vector<SidePiece> devilPieces;
  /// The card frame's material takes the side's colour (neutral before the start gate).
  engine::MaterialPtr frameMaterial;
  engine::Color neutralFrame{0.92f, 0.92f, 0.95f, 1};
  engine::Color angelFrame{1.0f, 0.85f, 0.35f, 1};
  engine::Color devilFrame{0.55f, 0.1f, 0.25f, 1};

  /// 0 neutral, 1 angel, 2 devil: what is shown now.
  int shown() const { return shown_; }
  /// The growth the shown pieces stand at now, and the one they are easing to.
  float growth() const { return growth_; }
  float targetGrowth() const { return target_; }

  void Start() override;
  void LateUpdate() override;

 private:
  void Show(int look);
  void Grow(float growth);

  int shown_ = -1;
  float growth_ = 0;
  float target_ = 0;
  int appliedStep_ = -1;
};

}  // namespace game
