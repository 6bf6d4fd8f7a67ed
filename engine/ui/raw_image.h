#pragma once
// A texture drawn in a rect, showing the part of it given by uvRect (0..1 texture coordinates;
// card pictures and render targets use it).
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  TexturePtr texture;
  Rect uvRect{0, 0, 1, 1};

  /// Sizes the rect to the visible part of the texture in pixels.
  void SetNativeSize();
  Vector2 preferredSize() const override;
};

}  // namespace engine
