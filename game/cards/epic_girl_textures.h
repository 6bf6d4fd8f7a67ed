#pragma once
// Kept because the card assets carry a list of these; nothing reads it.

namespace game {

struct EpicGirlTextures {};

}  // namespace game
