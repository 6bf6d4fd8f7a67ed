#pragma once
// The picture shown where a card picture cannot be found: loud on purpose, so a wrong lookup is
// seen on screen instead of showing some other girl's card.
#include "engine/render/texture.h"

namespace game {

/// One shared magenta-and-black checker card (256 x 384), made on first use; safe from any thread.
engine::TexturePtr MissingCardTexture();

}  // namespace game
