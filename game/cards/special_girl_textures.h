#pragma once
// One special card line's pictures, indexed by level.
#include <vector>

#include "engine/render/texture.h"

namespace game {

struct SpecialGirlTextures {
  std::vector<engine::TexturePtr> levelCardTexs;
};

}  // namespace game
