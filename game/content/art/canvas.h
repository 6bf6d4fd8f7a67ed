#pragma once
// A small anti-aliased rasteriser for the procedural card art. Shapes are filled by their signed
// distance (one pixel of soft edge), so curves stay smooth at card size without supersampling.
// Coordinates are in pixels with y growing downwards (row 0 is the top); ToTexture flips to the
// texture's bottom-up rows. Plain data, no engine objects: safe to use on any thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/texture.h"

namespace game::art {

/// What a shape is filled with: a colour, or a linear or radial blend of two.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  engine::Color a;
  engine::Color b;
  engine::Vector2 from;
  engine::Vector2 to;
  float radius = 1;
  float inverseLength2 = 0;  // linear: 1 / |to - from|^2

  Paint(engine::Color c) : a(c), b(c) {}  // NOLINT: a colour is a paint
  static Paint Linear(engine::Vector2 from, engine::Color a, engine::Vector2 to, engine::Color b);
  static Paint Radial(engine::Vector2 centre, float radius, engine::Color inner, engine::Color outer);
  engine::Color At(float x, float y) const;
};

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  /// Sets every pixel (no blending).
  void Clear(engine::Color color);
  /// A linear or radial paint over the whole canvas.
  void FillAll(const Paint& paint);
  /// Blends `colorAt(x, y)` (pixel centres) over every pixel: patterns that no paint describes.
  void FillPattern(const std::function<engine::Color(float, float)>& colorAt);

  void Circle(engine::Vector2 centre, float radius, const Paint& paint);
  /// `angle` in radians turns the ellipse clockwise on screen.
  void Ellipse(engine::Vector2 centre, float rx, float ry, float angle, const Paint& paint);
  /// An ellipse with a band of `edgeWidth` in `edge` around it, in one pass.
  void OutlinedEllipse(engine::Vector2 centre, float rx, float ry, float angle, const Paint& fill, float edgeWidth,
                       engine::Color edge);
  /// An elliptic band of `thickness` centred on the ellipse outline.
  void Ring(engine::Vector2 centre, float rx, float ry, float thickness, const Paint& paint);
  void RoundedRect(float x0, float y0, float x1, float y1, float radius, const Paint& paint);
  /// A band of `thickness` just inside the rounded rectangle's edge.
  void RoundedRectOutline(float x0, float y0, float x1, float y1, float radius, float thickness, const Paint& paint);
  /// A line with round ends.
  void Capsule(engine::Vector2 a, engine::Vector2 b, float radius, const Paint& paint);
  /// Round-ended segments through `points`, painted once where they overlap.
  void Polyline(const std::vector<engine::Vector2>& points, float radius, const Paint& paint);
  /// Any simple polygon (either winding).
  void Polygon(const std::vector<engine::Vector2>& points, const Paint& paint);
  /// A star with `points` tips; `rotation` 0 puts a tip straight up.
  void Star(engine::Vector2 centre, float outer, float inner, int points, float rotation, const Paint& paint);
  /// A filled rectangle on whole pixels (text and pixel marks).
  void Block(int x0, int y0, int x1, int y1, engine::Color color);

  /// Multiplies the alpha by the coverage of a rounded rectangle (clears the card's corners).
  void ClipToRoundedRect(float x0, float y0, float x1, float y1, float radius);

  /// Straight RGBA of a pixel (clear outside the canvas).
  engine::Color At(int x, int y) const;
  /// The pixels as a texture (rows bottom-up, as Texture2D keeps them).
  engine::TexturePtr ToTexture(std::string name) const;

 private:
  // Fills where `sdf` is below 0 with `colorAt(x, y, distance)`; runs deeper inside than `band`
  // are filled without asking the shape again.
  template <class Sdf, class ColorAt>
  void Shade(float x0, float y0, float x1, float y1, const Sdf& sdf, const ColorAt& colorAt, float band);
  template <class Sdf>
  void Shade(float x0, float y0, float x1, float y1, const Sdf& sdf, const Paint& paint);
  void Blend(int x, int y, engine::Color c, float coverage);

  int width_;
  int height_;
  std::vector<float> pixels_;  // premultiplied RGBA, top row first
};

/// Small colour helpers for the painters.
engine::Color Mix(engine::Color a, engine::Color b, float t);
engine::Color Lighten(engine::Color c, float t);
engine::Color Darken(engine::Color c, float t);
engine::Color WithAlpha(engine::Color c, float alpha);

}  // namespace game::art
