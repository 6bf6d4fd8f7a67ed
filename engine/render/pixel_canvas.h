#pragma once
// The engine's one anti-aliased rasteriser: the card art, the code-drawn textures and the tools'
// pictures all paint through it. Shapes are filled by their signed distance (one pixel of soft
// edge), so curves stay smooth without supersampling, and row by row in spans: a pixel far from
// the edge says how many of its neighbours are outside (skipped) or fully covered (filled without
// asking the shape again). Coordinates are in pixels with y growing downwards (row 0 is the top);
// ToTexture and WriteRgba8 flip to the texture's bottom-up rows. Plain data, no engine objects:
// safe to use on any thread.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace engine {

/// What a shape is filled with: a colour, or a linear or radial blend of two.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color a;
  Color b;
  Vector2 from;
  Vector2 to;
  float radius = 1;
  float inverseLength2 = 0;  // linear: 1 / |to - from|^2

  Paint(Color c) : a(c), b(c) {}  // NOLINT: a colour is a paint
  static Paint Linear(Vector2 from, Color a, Vector2 to, Color b);
  static Paint Radial(Vector2 centre, float radius, Color inner, Color outer);
  Color At(float x, float y) const;
};

class PixelCanvas {
 public:
  PixelCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  /// Sets every pixel (no blending).
  void Clear(Color color);
  /// A linear or radial paint over the whole canvas.
  void FillAll(const Paint& paint);
  /// Blends `colorAt(x, y)` (pixel centres) over every pixel: patterns that no paint describes.
  template <class ColorAt>
  void FillPattern(const ColorAt& colorAt) {
    FillPattern(0, 0, width_, height_, colorAt);
  }
  /// The same over the whole pixels [x0, x1) x [y0, y1) (clipped to the canvas).
  template <class ColorAt>
  void FillPattern(int x0, int y0, int x1, int y1, const ColorAt& colorAt) {
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width_, x1); ++x)
        Blend(x, y, colorAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 1.0f);
  }
  /// Covers one pixel by `coverage` (0 to 1) of `color`; pixels outside the canvas are ignored.
  void BlendPixel(int x, int y, Color color, float coverage = 1.0f) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) Blend(x, y, color, coverage);
  }

  void Circle(Vector2 centre, float radius, const Paint& paint);
  /// `angle` in radians turns the ellipse clockwise on screen.
  void Ellipse(Vector2 centre, float rx, float ry, float angle, const Paint& paint);
  /// An ellipse with a band of `edgeWidth` in `edge` around it, in one pass.
  void OutlinedEllipse(Vector2 centre, float rx, float ry, float angle, const Paint& fill, float edgeWidth,
                       Color edge);
  /// An elliptic band of `thickness` centred on the ellipse outline.
  void Ring(Vector2 centre, float rx, float ry, float thickness, const Paint& paint);
  void RoundedRect(float x0, float y0, float x1, float y1, float radius, const Paint& paint);
  /// A band of `thickness` just inside the rounded rectangle's edge.
  void RoundedRectOutline(float x0, float y0, float x1, float y1, float radius, float thickness, const Paint& paint);
  /// A line with round ends.
  void Capsule(Vector2 a, Vector2 b, float radius, const Paint& paint);
  /// Round-ended segments through `points`, painted once where they overlap.
  void Polyline(const std::vector<Vector2>& points, float radius, const Paint& paint);
  /// Any simple polygon (either winding).
  void Polygon(const std::vector<Vector2>& points, const Paint& paint);
  /// A star with `points` tips; `rotation` 0 puts a tip straight up.
  void Star(Vector2 centre, float outer, float inner, int points, float rotation, const Paint& paint);
  /// A filled rectangle on whole pixels (text and pixel marks).
  void Block(int x0, int y0, int x1, int y1, Color color);

  /// Multiplies the alpha by the coverage of a rounded rectangle (clears the card's corners).
  void ClipToRoundedRect(float x0, float y0, float x1, float y1, float radius);

  /// Straight RGBA of a pixel (clear outside the canvas).
  Color At(int x, int y) const;
  /// The pixels as a texture (rows bottom-up, as Texture2D keeps them).
  TexturePtr ToTexture(std::string name) const;
  /// The pixels as straight RGBA bytes, rows bottom-up as Texture2D keeps them; `out` is resized.
  void WriteRgba8(std::vector<std::uint8_t>& out) const;
  /// A canvas holding a texture's picture (the inverse of WriteRgba8; fully clear pixels lose
  /// their colour).
  static PixelCanvas FromTexture(const Texture2D& texture);

 private:
  // Fills where `sdf` is below 0 with `colorAt(x, y, distance)`; runs deeper inside than `band`
  // are filled without asking the shape again.
  template <class Sdf, class ColorAt>
  void Shade(float x0, float y0, float x1, float y1, const Sdf& sdf, const ColorAt& colorAt, float band);
  template <class Sdf>
  void Shade(float x0, float y0, float x1, float y1, const Sdf& sdf, const Paint& paint);
  // Premultiplied "over"; inline, as every shape calls it for each pixel it covers.
  void Blend(int x, int y, Color c, float coverage) {
    const float t = c.a * coverage;
    const float a = t < 0 ? 0 : (t > 1 ? 1 : t);
    if (a <= 0) return;
    float* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    const float keep = 1.0f - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
  }

  int width_;
  int height_;
  std::vector<float> pixels_;  // premultiplied RGBA, top row first
};

/// Small colour helpers for the painters.
Color Mix(Color a, Color b, float t);
Color Lighten(Color c, float t);
Color Darken(Color c, float t);
Color WithAlpha(Color c, float alpha);

}  // namespace engine
