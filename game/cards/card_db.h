#pragma once
// One girl's cards on one line (basic, angel or devil): how many copies of each level the player
// owns and what each level costs in a trade. Plain data, stored in the save store.
#include <tuple>
#include <vector>

#include "platform/save/record_fields.h"

namespace game {

struct CardDB {
  /// The level shown as the girl's result picture; nothing in the game changes it.
  int currentCardLevel = 0;
  /// Trade costs. Basic record: entry k is the level-k card. Side record: entry k is the side card
  /// of level k + 1 (family picture k).
  std::vector<int> currentCardPower;
  /// Entry k: copies of the level-k card owned; a level counts as owned above 0.
  std::vector<int> currentCardAmount;

  bool operator==(const CardDB&) const = default;
};

}  // namespace game

template <>
struct platform::RecordFields<game::CardDB> {
  // The names are what the save file holds: keep them when renaming members.
  static constexpr auto fields = std::make_tuple(Field("currentCardLevel", &game::CardDB::currentCardLevel),
                                                 Field("currentCardPower", &game::CardDB::currentCardPower),
                                                 Field("currentCardAmount", &game::CardDB::currentCardAmount));
};
