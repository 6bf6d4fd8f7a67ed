#pragma once
// The card design data of assets/cards.json: per girl (one per stage line) her name, her look and
// the records a new player starts with on the basic, angel and devil lines; per special card line
// its name, look and starting record.
#include <string>
#include <vector>

#include "game/cards/card_db.h"
#include "game/cards/opponent_card_db.h"
#include "game/content/art/girl_look.h"

namespace game {

struct GirlDesign {
  std::string name;
  art::GirlLook look;
  CardDB basic;
  CardDB angel;
  CardDB devil;
};

struct SpecialLineDesign {
  std::string name;
  art::GirlLook look;
  OpponentCardDB record;
};

struct CardDesignData {
  std::vector<GirlDesign> girls;
  std::vector<SpecialLineDesign> specialLines;
};

}  // namespace game
