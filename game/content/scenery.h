#pragma once
// The stages' scenery below the floating track: a cloud sea, a spring meadow and a dusk of
// crystals, one per stage in turn (the map spawner picks them).
#include <vector>

#include "engine/core/prefab.h"

namespace game::content {

std::vector<engine::PrefabPtr> MakeSceneryPrefabs();

}  // namespace game::content
