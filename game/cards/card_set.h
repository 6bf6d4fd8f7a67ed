#pragma once
// Groups the three card families of the game as one design asset; nothing reads it at run time.
#include <memory>

#include "game/cards/card_data.h"

namespace game {

struct CardSet {
  std::shared_ptr<const CardData> originCard;
  std::shared_ptr<const CardData> angelSet;
  std::shared_ptr<const CardData> DevilSet;
};

}  // namespace game
