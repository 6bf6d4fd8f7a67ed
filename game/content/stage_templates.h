#pragma once
// The track objects of the stages, registered by name for the track database: side gates of both
// sides, the boost and actual-image gates, the start gates, tutorial signs, items and item sets,
// pad sets, gems, traps with their buttons, jump ramps and the finish with its 20 walls.
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace game::content {

/// Registers every track-object template in the world's resources (a name already registered is
/// replaced, so scenes can call it on every load).
void RegisterStageTemplates(engine::World& world);

/// The names RegisterStageTemplates registers, for tools and tests.
const std::vector<std::string>& StageTemplateNames();

/// Gate and item values the templates carry.
inline constexpr int kSideGateValues[] = {10, 20, 30};
inline constexpr int kItemValuePos = 4;
inline constexpr int kItemValueNeg = 4;

}  // namespace game::content
