/*
 * Translates shape, gradient and picture calls given in the texture's bottom-up coordinates into
 * PixelCanvas drawing. A drawing call first turns away empty sizes, leaving pixels and version
 * untouched, then hands a lambda to PaintWith, which loads the target into a canvas, runs the
 * lambda and stores the result. Flip converts y on the way in; the two blits also convert it back
 * to find the source texel.
 */
#include "engine/render/texture_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/render/pixel_canvas.h"

namespace engine {
namespace {

// The canvas keeps rows top-down; the painter's y grows upwards from the bottom row.
float Flip(const Texture2D& t, float y) { return static_cast<float>(t.height()) - y; }
Vector2 Flip(const Texture2D& t, Vector2 p) { return {p.x, Flip(t, p.y)}; }

}  // namespace

TexturePtr TexturePainter::Create(int width, int height, std::string name, Color fill) {
  auto texture = std::make_shared<Texture2D>(width, height, std::move(name));
  // The temporary painter only borrows the texture; the shared pointer is what keeps the picture
  // alive.
  TexturePainter(*texture).Fill(fill);
  return texture;
}

// The body sits in this source file, so the template can be instantiated only by the members
// below.
template <class Draw>
TexturePainter& TexturePainter::PaintWith(const Draw& draw) {
  // Each call paints through the shared canvas and writes the bytes back once: one version bump.
  PixelCanvas canvas = PixelCanvas::FromTexture(target_);
  draw(canvas);
  // mutablePixels() bumps the version itself; adding Apply() here would count one call as two
  // changes.
  canvas.WriteRgba8(target_.mutablePixels());
  return *this;
}

TexturePainter& TexturePainter::Fill(Color color) {
  return PaintWith([&](PixelCanvas& c) { c.Clear(color); });
}

TexturePainter& TexturePainter::VerticalGradient(Color bottom, Color top) {
  // The end colours sit on the centres of the bottom and top rows.
  const float h = static_cast<float>(target_.height());
  return PaintWith([&](PixelCanvas& c) {
    // Without this clear, a translucent gradient would mix with the old pixels instead of
    // replacing them.
    c.Clear(Color::clear());
    // Canvas y runs downwards, so the bottom colour gets the larger y. With height 4 the axis goes
    // from 3.5 to 0.5, and the row centres fall at 0, 1/3, 2/3 and 1 of the way.
    c.FillAll(engine::Paint::Linear({0, h - 0.5f}, bottom, {0, 0.5f}, top));
  });
}

TexturePainter& TexturePainter::HorizontalGradient(Color left, Color right) {
  const float w = static_cast<float>(target_.width());
  return PaintWith([&](PixelCanvas& c) {
    c.Clear(Color::clear());
    c.FillAll(engine::Paint::Linear({0.5f, 0}, left, {w - 0.5f, 0}, right));
  });
}

TexturePainter& TexturePainter::FillRect(Rect r, Color color) { return FillRoundedRect(r, 0, color); }

TexturePainter& TexturePainter::FillRoundedRect(Rect r, float radius, Color color) {
  if (r.width <= 0 || r.height <= 0) return *this;
  // A 40 x 10 rectangle asked for radius 8 gets 5; a negative radius becomes 0.
  radius = Mathf::Clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  return PaintWith([&](PixelCanvas& c) {
    // Flipping swaps the horizontal edges, so the upper one is passed first: in a texture 100
    // high, y 10 and height 20 become canvas y 70 to 90.
    c.RoundedRect(r.x, Flip(target_, r.y + r.height), r.x + r.width, Flip(target_, r.y), radius, color);
  });
}

TexturePainter& TexturePainter::FillCircle(Vector2 centre, float radius, Color color) {
  if (radius <= 0) return *this;
  return PaintWith([&](PixelCanvas& c) { c.Circle(Flip(target_, centre), radius, color); });
}

TexturePainter& TexturePainter::FillEllipse(Vector2 centre, Vector2 radii, Color color) {
  if (radii.x <= 0 || radii.y <= 0) return *this;
  return PaintWith([&](PixelCanvas& c) { c.Ellipse(Flip(target_, centre), radii.x, radii.y, 0, color); });
}

TexturePainter& TexturePainter::Ring(Vector2 centre, float outerRadius, float thickness, Color color) {
  if (outerRadius <= 0 || thickness <= 0) return *this;
  thickness = std::min(thickness, outerRadius);
  // The canvas takes the radius of the band's middle line: outer radius 10 and thickness 4 give 8,
  // a band from 6 to 10. Thickness was capped at the outer radius, so the inner edge never drops
  // below the centre.
  const float middle = outerRadius - thickness * 0.5f;
  return PaintWith([&](PixelCanvas& c) { c.Ring(Flip(target_, centre), middle, middle, thickness, color); });
}

TexturePainter& TexturePainter::Line(Vector2 from, Vector2 to, float width, Color color) {
  if (width <= 0) return *this;
  return PaintWith([&](PixelCanvas& c) { c.Capsule(Flip(target_, from), Flip(target_, to), width * 0.5f, color); });
}

TexturePainter& TexturePainter::FillPolygon(const std::vector<Vector2>& points, Color color) {
  if (points.size() < 3) return *this;
  std::vector<Vector2> flipped;
  flipped.reserve(points.size());
  // Mirroring y reverses the winding, which is harmless because either winding is accepted.
  for (Vector2 p : points) flipped.push_back(Flip(target_, p));
  return PaintWith([&](PixelCanvas& c) { c.Polygon(flipped, color); });
}

TexturePainter& TexturePainter::Blit(const Texture2D& source, int x, int y, Color tint) {
  if (&source == &target_) return *this;  // reading while writing would smear
  // Texture rows count up from the bottom: source row sy lands on canvas row h - 1 - (y + sy).
  const int h = target_.height();
  return PaintWith([&](PixelCanvas& c) {
    c.FillPattern(x, h - (y + source.height()), x + source.width(), h - y, [&](float px, float py) {
      const int sx = static_cast<int>(px) - x;
      // Inverse of the row mapping above: with h 100, y 10 and a source 16 high, the pattern spans
      // canvas rows 74 to 89; row 89 reads source row 0 and row 74 reads row 15.
      const int sy = h - 1 - static_cast<int>(py) - y;
      return source.GetPixel(sx, sy) * tint;
    });
  });
}

TexturePainter& TexturePainter::BlitScaled(const Texture2D& source, Rect d, Color tint) {
  if (&source == &target_ || d.width <= 0 || d.height <= 0) return *this;
  const float sw = static_cast<float>(source.width()), sh = static_cast<float>(source.height());
  auto sample = [&](float u, float v) {
    // Bilinear between the four nearest texel centres, clamped at the edges.
    const float fx = u * sw - 0.5f, fy = v * sh - 0.5f;
    // Floor, not a cast: at the left edge fx is -0.5, which must give x0 = -1 and tx = 0.5. Both
    // columns then clamp to 0 and yield the edge colour.
    const int x0 = Mathf::FloorToInt(fx), y0 = Mathf::FloorToInt(fy);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto at = [&](int x, int y) {
      return source.GetPixel(Mathf::Clamp(x, 0, source.width() - 1), Mathf::Clamp(y, 0, source.height() - 1));
    };
    const Color bottom = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
  };
  const float h = static_cast<float>(target_.height());
  return PaintWith([&](PixelCanvas& c) {
    // Rounded outwards so partly covered pixels are visited too: x 2.3 with width 4 spans columns
    // 2 to 6. The Contains test then drops sample points outside the destination.
    c.FillPattern(Mathf::FloorToInt(d.x), Mathf::FloorToInt(h - (d.y + d.height)), Mathf::CeilToInt(d.x + d.width),
                  Mathf::CeilToInt(h - d.y), [&](float px, float py) {
                    const Vector2 p{px, h - py};  // back to the painter's upward y
                    if (!d.Contains(p)) return Color::clear();
                    return sample((p.x - d.x) / d.width, (p.y - d.y) / d.height) * tint;
                  });
  });
}

}  // namespace engine
