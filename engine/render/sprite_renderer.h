#pragma once
// Draws a sprite as a flat card in the object's x-y plane, facing -z, tinted by `color`.
// Size in world units is the sprite's rect over its pixelsPerUnit; the pivot sits on the origin.
#include "engine/math/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpritePtr sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  /// Width and height in local units (zero without a sprite).
  Vector2 size() const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return {};
    return {sprite->rect.width / sprite->pixelsPerUnit, sprite->rect.height / sprite->pixelsPerUnit};
  }
  /// The drawn rectangle in local units: lower-left corner and size, with the pivot at the origin.
  Rect localRect() const {
    const Vector2 s = size();
    const Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  }
};

}  // namespace engine
