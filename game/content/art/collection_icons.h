#pragma once
// The collection screens' small pictures, painted in code: the padlock of a locked cell, the
// card-back silhouette behind it, and the star badge of an owned card. Pure, like the card art,
// and like it painted on first use.
#include "engine/render/texture.h"

namespace game::art {

/// A gold padlock on a clear ground, 128 x 128.
engine::TexturePtr PaintPadlock();
/// A card-sized back with a faint girl's silhouette, the look of a card not yet found.
engine::TexturePtr PaintLockedCardBack();
/// A small gold star badge, 64 x 64.
engine::TexturePtr PaintOwnedBadge();

}  // namespace game::art
