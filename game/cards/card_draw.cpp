/*
 * Turns a roll into a level and side, then credits the girl's records and looks up the picture;
 * the basic record is checked first, so an unknown girl changes no counts.
 */
#include "game/cards/card_draw.h"

#include "game/cards/card_credit.h"
#include "game/cards/card_manager.h"
#include "game/cards/save_keys.h"

namespace game {

DrawnCard RolledCard(int roll) {
  DrawnCard card;
  // Roll 73 passes both thresholds, giving level 2, and is odd, so devil: combined level 6.
  card.level = roll < kBasicRollsBelow ? 0 : roll < kLevel1RollsBelow ? 1 : 2;
  card.side = roll % 2 == 0;
  return card;
}

DrawnCard CardDraw(CardManager& cards, int roll, int girl) {
  DrawnCard card = RolledCard(roll);
  std::vector<CardDB>& sideList = card.side ? cards.cardDBs_Angel : cards.cardDBs_Devil;
  const std::string_view sideName = card.side ? save_keys::kCardDBsAngel : save_keys::kCardDBsDevil;

  // The girl is drawn from the basic records; one outside them has no card to give.
  CardDB* basic = GirlRecord(cards.cardDBs, save_keys::kCardDB, girl);
  // The card returned here still carries its rolled level and side.
  if (!basic) return card;
  if (card.level == 0) AddCopy(*basic, save_keys::kCardDB, 0);
  // A missing side record loses only this credit; the picture is still looked up.
  if (CardDB* side = GirlRecord(sideList, sideName, girl)) AddCopy(*side, sideName, card.level);

  card.picture = cards.CollectionSearchSprite_AngelDevil_EX(girl, card.combinedLevel());
  return card;
}

}  // namespace game
