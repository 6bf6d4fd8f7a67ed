#pragma once
// One card family (basic, angel or devil) as a design asset: its record templates and, per girl,
// its pictures.
//
// Basic family: textures[i].levelCardTexs[0] is girl i's basic card. Angel and devil families:
// textures[i].levelCardTexs[0..3] are that side's levels 1, 2, 3 and 4 (4: the actual image).
#include <vector>

#include "game/cards/card_db.h"
#include "game/cards/epic_girl_textures.h"
#include "game/cards/girl_textures.h"

namespace game {

struct CardData {
  /// The family's record templates; the collection screens count their levels.
  std::vector<CardDB> cardDBs;
  /// Per girl, the family's pictures by picture index.
  std::vector<GirlTextures> textures;
  /// Present in the asset; nothing reads it.
  std::vector<EpicGirlTextures> specialTextures;
};

}  // namespace game
