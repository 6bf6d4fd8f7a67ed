#pragma once
// Draws into a Texture2D for the game's code-drawn art: fills, gradients, antialiased shapes,
// polygons and compositing of one picture onto another, all through the engine's PixelCanvas.
// Deterministic: the same calls give the same bytes.
//
// Coordinates are in pixels with the origin at the bottom-left corner of the texture; pixel
// (x, y) covers [x, x + 1) x [y, y + 1), so its centre is (x + 0.5, y + 0.5). Fills and
// gradients replace the pixels; every other call blends over them with straight alpha, with
// edges antialiased over about one pixel (fully clear pixels keep no colour). Each call bumps the
// texture's version once.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

class TexturePainter {
 public:
  explicit TexturePainter(Texture2D& target) : target_(target) {}

  /// A new texture filled with `fill`.
  static TexturePtr Create(int width, int height, std::string name, Color fill = Color::clear());

  Texture2D& texture() const { return target_; }

  TexturePainter& Fill(Color color);
  TexturePainter& VerticalGradient(Color bottom, Color top);
  TexturePainter& HorizontalGradient(Color left, Color right);

  TexturePainter& FillRect(Rect rect, Color color);
  /// Corners rounded by `radius` (at most half the shorter side).
  TexturePainter& FillRoundedRect(Rect rect, float radius, Color color);
  TexturePainter& FillCircle(Vector2 center, float radius, Color color);
  TexturePainter& FillEllipse(Vector2 center, Vector2 radii, Color color);
  /// A band `thickness` wide inside the circle of `outerRadius`.
  TexturePainter& Ring(Vector2 center, float outerRadius, float thickness, Color color);
  /// A stroke `width` wide with round ends.
  TexturePainter& Line(Vector2 from, Vector2 to, float width, Color color);
  /// Any simple outline (either winding), e.g. stars, hearts, horns.
  TexturePainter& FillPolygon(const std::vector<Vector2>& points, Color color);
  /// Composites `source` pixel for pixel with its lower-left corner at (x, y), tinted.
  TexturePainter& Blit(const Texture2D& source, int x, int y, Color tint = Color::white());
  /// Composites `source` stretched over `destination` with bilinear sampling, tinted.
  TexturePainter& BlitScaled(const Texture2D& source, Rect destination, Color tint = Color::white());

 private:
  // Runs `draw` on a canvas holding the texture, then writes the result back.
  template <class Draw>
  TexturePainter& PaintWith(const Draw& draw);

  Texture2D& target_;
};

}  // namespace engine
