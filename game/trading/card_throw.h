#pragma once
// What every throw at the table shares: the card's picture, its face and the throw itself.
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace game {

struct CardData;

/// Picture `picture` of girl `girl` in a card family, or null when either is out of range.
engine::TexturePtr FamilyPicture(const CardData* family, int girl, int picture);

/// Puts `picture` on the card face: the main texture of the first material of the card's first
/// child (the card gets its own copy of the material).
void SetCardFace(engine::GameObject& card, const engine::TexturePtr& picture);
/// The face picture shown on a card, or null.
engine::TexturePtr CardFace(engine::GameObject& card);

/// Places `card` at `from` and gives its body an immediate change of velocity of
/// (to - from) + (x, 0, z), x uniform in [-spreadX, spreadX] and z in [-1, 1].
void ThrowCard(engine::GameObject& card, engine::Vector3 from, engine::Vector3 to, float spreadX,
               engine::Random& random);

}  // namespace game
