#pragma once
// Adding copies to the card records: the stage-end rewards, the skip and other-side rewards and
// the card packs all credit through these, so a record list that is shorter than the design
// expects loses that one copy (logged) instead of being read past its end.
#include <string_view>
#include <vector>

#include "game/cards/card_db.h"

namespace game {

/// The record of `stage` in `list`: the stage number wrapped by the list's length (a negative
/// number wraps to the end). Null, with an error log naming `listName`, when the list is empty.
CardDB* StageRecord(std::vector<CardDB>& list, std::string_view listName, int stage);

/// The record at `girl`, or null with an error log when the list has none there.
CardDB* GirlRecord(std::vector<CardDB>& list, std::string_view listName, int girl);

/// Adds one copy of the level-`level` card to `record`; false, with an error log, when the record
/// counts no such level.
bool AddCopy(CardDB& record, std::string_view listName, int level);

/// One copy of each level from `first` to `last` (both included).
void AddCopies(CardDB& record, std::string_view listName, int first, int last);

}  // namespace game
