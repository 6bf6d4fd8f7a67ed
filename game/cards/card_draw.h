#pragma once
// One card of a card pack: a roll of 0..99 picks the level and the side, a girl number picks the
// girl. Basic cards 40 in 100, level-1 cards 30 in 100, level-2 cards 30 in 100; an even roll is
// the angel side, an odd one the devil side. A basic card counts in the basic record and in the
// rolled side's record.
#include "engine/render/texture.h"

namespace game {

class CardManager;

struct DrawnCard {
  /// 0 basic, 1 or 2 the side's evolution level.
  int level = 0;
  /// true: angel.
  bool side = true;
  /// The card's picture; null when the girl has no record (nothing was credited then).
  engine::TexturePtr picture;

  /// Evolved cards are shown in a frame.
  bool framed() const { return level > 0; }
  /// The combined level of the card's picture: 0 basic, 1 and 2 angel, 5 and 6 devil.
  int combinedLevel() const { return level == 0 ? 0 : side ? level : level + 4; }
};

/// A card of an opened pack, as its screens show it.
struct PackCard {
  DrawnCard card;
  int girl = 0;
  /// The player did not own this card before the pack (a second copy in the same pack is not new).
  bool isNew = false;
};

inline constexpr int kCardRolls = 100;
inline constexpr int kBasicRollsBelow = 40;
inline constexpr int kLevel1RollsBelow = 70;

/// The level and side that `roll` stands for (no picture, nothing credited).
DrawnCard RolledCard(int roll);

/// Credits the card that `roll` and `girl` stand for to the records of `cards` and returns it.
/// Nothing is saved here.
DrawnCard CardDraw(CardManager& cards, int roll, int girl);

}  // namespace game
