#pragma once
// Lays out the finish walls (its direct children) when it is created: one wall every `distance`
// along z from where each was designed, numbered down from #20, and coloured round the hue
// circle starting at red.
#include <vector>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"

namespace game {

class FinishWallManager : public engine::Behaviour {
 public:
  /// The walls in child order; the lists below run in step with it (empty where a wall lacks
  /// the part).
  std::vector<engine::Ref<engine::Transform>> walls;
  /// Each wall's own material.
  std::vector<engine::MaterialPtr> materials;
  /// Each wall's number label.
  std::vector<engine::Ref<engine::TextMesh>> texts;
  /// Spacing between consecutive walls along z, in scene units.
  float distance = 2.5f;

  void Awake() override;
};

}  // namespace game
