#pragma once
// One special card line won from the trading opponent: costs and counts by level. Plain data,
// stored in the save store.
#include <tuple>
#include <vector>

#include "platform/save/record_fields.h"

namespace game {

struct OpponentCardDB {
  /// Entry k: the trade cost of the level-k special card.
  std::vector<int> currentCardPower;
  /// Entry k: copies of the level-k special card owned.
  std::vector<int> currentCardAmount;

  bool operator==(const OpponentCardDB&) const = default;
};

}  // namespace game

template <>
struct platform::RecordFields<game::OpponentCardDB> {
  static constexpr auto fields =
      std::make_tuple(Field("currentCardPower", &game::OpponentCardDB::currentCardPower),
                      Field("currentCardAmount", &game::OpponentCardDB::currentCardAmount));
};
