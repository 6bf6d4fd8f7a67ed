#pragma once
// The trading scene "TradeScene", built in code: a 3-D card table with the opponent (a figure
// with an animated arm, three buttons and its angry and smiling faces) on the far side and the
// player's arm on the near one, the card templates as real rigid bodies, and the screen: the
// balance slider, the player's Deal, Nego and Deny buttons, the four card scrolls with their tabs,
// the scam button and the two ending panels.
//
// Layout (world units): the table top lies at y = -25, 12 x 12, centred on z = 1; the player
// sits at -z, the opponent at +z. The two points the scam cards are revealed at (TradeManager)
// are framed by the camera.
#include <functional>

#include "engine/core/world.h"

namespace game {
class CardManager;
}

namespace game::content {

struct TradeSceneAssets {
  /// Gives the scene's card manager its design records and pictures (inside the build scope).
  std::function<void(CardManager&)> applyCards;
};

void BuildTradeScene(engine::World& world, const TradeSceneAssets& assets);

}  // namespace game::content
