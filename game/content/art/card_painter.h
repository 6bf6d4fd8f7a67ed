#pragma once
// Paints one card picture from a girl's look, the card's family and its level. Pure functions:
// the same input always gives the same pixels, and they touch no engine object, so scenes can
// prepare their cards on a worker thread.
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

/// A kCardWidth x kCardHeight card named "card/<name>/<family>-<level>".
engine::TexturePtr PaintCard(const CardFace& face);
/// A card-sized frame with a clear centre, for laying over a card cell; levels 0 to 4 grow from a
/// thin white edge through bronze, silver and gold to a prismatic frame.
engine::TexturePtr PaintFrame(int level);

}  // namespace game::art
