#pragma once
// Places the stage's scenery: one map template per stage, taken round-robin. When the list has
// wrapped back to its first map, the moving reward gate is swapped for its alternative.
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/world.h"

namespace game {

class MapSpawner : public engine::Behaviour {
 public:
  static constexpr const char* kMovingRewardGate = "GateRewardMoving2";
  static constexpr const char* kMovingRewardGateParent = "GateRewardMovingParent";

  /// One scenery template per stage (design value).
  std::vector<engine::PrefabPtr> Maps;

  void Start() override;
};

}  // namespace game
