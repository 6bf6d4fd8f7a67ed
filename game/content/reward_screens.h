#pragma once
// The stage-end screens of the game scene: the completed-run and failed-run panels, the
// other-side bonus, the card-pack progress panel, the card-pack button's panel, and the pack
// screen (its own canvas over the 3-D pack) with the second-pack offer. Registered in the
// scene's UIManager.
#include "engine/core/world.h"

namespace game {
class UIManager;
}

namespace game::content {

/// Builds the panels under the main canvas `canvas` (and the pack screen as a canvas of its own)
/// and fills the registry's entries for them.
void BuildRewardScreens(engine::World& world, UIManager& ui, engine::Transform& canvas);

}  // namespace game::content
