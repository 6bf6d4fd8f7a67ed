#pragma once
// Paints one card picture from a girl's look, the card's family and its level. Pure functions:
// the same input always gives the same pixels, whenever and on whichever thread they are painted.
#include <string>

#include "engine/render/texture.h"
#include "game/content/art/girl_look.h"

namespace game::art {

inline constexpr int kCardWidth = 256;
inline constexpr int kCardHeight = 384;

enum class CardFamily {
  /// The girl's own line: level 0 is her basic card, 1 to 3 its evolutions.
  Basic,
  /// Angel side, levels 1 to 4 (4: the actual image).
  Angel,
  /// Devil side, levels 1 to 4 (4: the actual image).
  Devil,
  /// A special card line, levels 0 to 3.
  Special,
};

struct CardFace {
  std::string name;
  GirlLook look;
  CardFamily family = CardFamily::Basic;
  int level = 0;
};

/// A kCardWidth x kCardHeight card named "card/<name>/<family>-<level>", painted when its pixels
/// are first used (a level outside the family's range is reported now and painted clamped).
engine::TexturePtr CardPicture(const CardFace& face);
/// A card-sized frame with a clear centre, for laying over a card cell; levels 0 to 4 grow from a
/// thin white edge through bronze, silver and gold to a prismatic frame. Painted on first use.
engine::TexturePtr FramePicture(int level);

/// The same pictures, painted at once.
engine::TexturePtr PaintCard(const CardFace& face);
engine::TexturePtr PaintFrame(int level);

}  // namespace game::art
