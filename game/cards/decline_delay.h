#pragma once
// The decline buttons of the reward offers ("No thanks") appear a moment after their panel, so
// the first tap on a fresh panel lands on the offer. The wait is in real time: the stage-end
// screens may run with the game's clock stopped.
#include "engine/core/routine.h"
#include "engine/core/world.h"

namespace game {

inline constexpr float kDeclineDelaySeconds = 2.0f;

/// Hides `button`, waits kDeclineDelaySeconds of real time, shows it. Start it on the panel's own
/// behaviour, so it ends with the panel.
engine::Routine RevealDeclineButton(engine::Ref<engine::GameObject> button);

}  // namespace game
