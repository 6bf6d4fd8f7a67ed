/*
 * Checks each step from a card list to one copy count, so a credit with no place to go is logged
 * and dropped. A stage number wraps around the list, while a girl number must fit it. Both lookups
 * return pointers into the caller's list, which go stale once that list grows or is replaced.
 */
#include "game/cards/card_credit.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "game/cards/saved_bounds.h"

namespace game {

CardDB* StageRecord(std::vector<CardDB>& list, std::string_view listName, int stage) {
  if (list.empty()) {
    engine::Debug::LogError(fmt::format("{} has no records; the cards of stage {} are not credited", listName, stage));
    return nullptr;
  }
  const int count = static_cast<int>(list.size());
  // The second remainder lifts negative stages into range: with 5 records, stage 7 gives 2 and
  // stage -1 gives -1, then 4.
  return &list[static_cast<std::size_t>(((stage % count) + count) % count)];
}

CardDB* GirlRecord(std::vector<CardDB>& list, std::string_view listName, int girl) {
  if (girl < 0 || static_cast<std::size_t>(girl) >= list.size()) {
    engine::Debug::LogError(
        fmt::format("{} has no record {} ({} records); the card is not credited", listName, girl, list.size()));
    return nullptr;
  }
  return &list[static_cast<std::size_t>(girl)];
}

bool AddCopy(CardDB& record, std::string_view listName, int level) {
  if (level < 0 || static_cast<std::size_t>(level) >= record.currentCardAmount.size()) {
    engine::Debug::LogError(fmt::format("A record of {} counts {} levels; the level-{} card is not credited", listName,
                                        record.currentCardAmount.size(), level));
    return false;
  }
  int& count = record.currentCardAmount[static_cast<std::size_t>(level)];
  if (count >= saved_bounds::kMaxCardCount) {
    engine::Debug::LogWarning(fmt::format("A record of {} already holds {} level-{} cards, the most it can count",
                                          listName, count, level));
  }
  // A count already at its limit still returns true; false is kept for a missing level.
  count = saved_bounds::AddSaturated(count);
  return true;
}

void AddCopies(CardDB& record, std::string_view listName, int first, int last) {
  // A record with three counts asked for levels 0 to 3 gains three copies and logs one error.
  for (int level = first; level <= last; ++level) AddCopy(record, listName, level);
}

}  // namespace game
