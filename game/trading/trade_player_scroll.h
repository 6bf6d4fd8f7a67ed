#pragma once
// One of the player's four card scrolls at the trading table. Shown, it fills its contents with
// a button for every girl of either side who has at least one copy of the scroll's level; a
// button throws one copy onto the table (taken off the in-memory count at once, saved only when a
// deal completes) and starts the opponent's turn. The scam button starts the scam through the
// scroll shown.
//
// Button template: an image; its first child is the count badge, whose first child is the label.
#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace game {

class TradePlayerScroll : public engine::Behaviour {
 public:
  /// The picture index j the scroll offers (side level j + 1); above 3 the scroll is empty.
  int cardStar = 0;
  engine::Ref<engine::GameObject> Contents;
  engine::Ref<engine::GameObject> Card;
  engine::Ref<engine::GameObject> Button;
  engine::Ref<engine::GameObject> ThrowPoint;
  engine::Ref<engine::GameObject> GroundPoint;

  /// A card button: girl i's card of side `side` (0 angel, 1 devil) at picture `cardStar`.
  void SpawnCard(bool isSpecial, int i, int side, int cardStar, engine::Text* label);
  /// The basic line (isSpecial false) or a special line (true).
  void SpawnCard(bool isSpecial, int i, int cardStar, engine::Text* label);
  /// Starts the scam: a rewarded ad that throws a special card when it pays out.
  void SpawnScamCard(engine::GameObject* btn);
  void GainScamReward();

  void OnEnable() override;

 private:
  void Rebuild();
  void AddButtons(int side);
  /// Steps 1 to 7 of a throw with the card's picture, cost and count already looked up.
  void Throw(bool isSpecial, int i, int side, int cardStar, const engine::TexturePtr& picture, int cost,
             int* count, float spreadX, engine::Text* label);
};

}  // namespace game
