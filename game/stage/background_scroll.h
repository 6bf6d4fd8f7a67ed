#pragma once
// Scrolls a tiled backdrop pattern by moving the texture rectangle of its image.
#include "engine/core/world.h"
#include "engine/ui/raw_image.h"

namespace game {

class BackgroundScroll : public engine::Behaviour {
 public:
  engine::Ref<engine::RawImage> pattern;
  /// Scroll speed in texture widths and heights per second.
  float offsetX = 0;
  float offsetY = 0;

  void Update() override;
};

}  // namespace game
