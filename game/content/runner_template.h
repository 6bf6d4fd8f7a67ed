#pragma once
// The runner the track's runner factory clones at the start of every run: the root that follows
// the nodes and steers, and on it the character (a standing card picture of the stage girl, with
// its halo, effects and the floating value indicator).
#include <vector>

#include "engine/core/prefab.h"

namespace game::content {

/// Level thresholds of the character; the fifth only sizes the gauge at the actual image.
inline const std::vector<int> kSideThresholds{10, 20, 30, 40, 50};
/// Units per second along the track: a stage of about 36 pieces lasts 40 to 50 seconds.
inline constexpr float kRunnerSpeed = 9.0f;

engine::PrefabPtr MakeRunnerPrefab();

}  // namespace game::content
