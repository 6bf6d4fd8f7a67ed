#pragma once
// One girl's pictures on one line, indexed by level (or by family picture index).
#include <vector>

#include "engine/render/texture.h"

namespace game {

struct GirlTextures {
  std::vector<engine::TexturePtr> levelCardTexs;
};

}  // namespace game
