#pragma once
// One graphic as the renderer draws it. Pointers are valid for the current call only (like
// Ref::get): build the list each frame.
#include <array>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"

namespace engine {

class Canvas;
class Graphic;

struct UIDrawItem {
  /// The canvas layer the graphic is sorted with (a root canvas or one that overrides sorting).
  const Canvas* canvas = nullptr;
  /// Image, RawImage or Text: the renderer reads sprite, texture, fill or text from it.
  const Graphic* graphic = nullptr;
  /// The graphic's rect in screen pixels: bottom left, top left, top right, bottom right. A local
  /// point p maps to corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v,
  /// with u, v its position across localRect (for fills and preserved aspect).
  std::array<Vector3, 4> corners{};
  Rect localRect;
  /// Colour times tint, alpha times the canvas groups above.
  Color color;
  /// False for a mask's own graphic when the mask hides it (it still catches the pointer).
  bool visible = true;
  /// Set inside a Mask or RectMask2D: draw only within clipRect (screen pixels).
  bool clipped = false;
  Rect clipRect;
  /// The canvas groups above let the pointer hit it.
  bool blocksRaycasts = true;
};

}  // namespace engine
