#pragma once
// The collection screens of the game scene, built in code on their own canvas over the stage
// screen: the girl pages, the line grid, the line collection with its three-card detail view, the
// epic gallery, the shared full-size view and the tabs and close button that join them.
#include "engine/core/world.h"

namespace game {
class CardManager;
class CollectionNavigator;
}

namespace game::content {

/// Builds the screens, hidden. `cards` holds the scene's design values: the frame pictures and
/// the special card lines (one place each in the epic gallery).
CollectionNavigator* BuildCollectionScreens(engine::World& world, const CardManager& cards);

}  // namespace game::content
