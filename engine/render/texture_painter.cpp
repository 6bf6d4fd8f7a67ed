/*
 * Rasterises shapes on the CPU into a texture's bytes. A shape call supplies a bounding box and a
 * function giving the coverage at a pixel centre; Shade runs that function over the box and passes
 * the results to Blend, which composites them. Polygons count samples for their coverage, and the
 * other shapes turn a signed distance into a fraction with EdgeCoverage. Fills and gradients write
 * bytes directly, and blits call Blend with sampled colours. Drawing code fetches mutablePixels()
 * once per pass rather than per pixel, because each fetch bumps the version.
 */
#include "engine/render/texture_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Clamping comes before the cast because a byte wraps: 1.2 would become 306 and be stored as 50.
std::uint8_t ToByte(float f) { return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f)); }

// Signed distance in pixels to an edge (negative inside) -> covered fraction of a pixel.
float EdgeCoverage(float distance) { return Mathf::Clamp01(0.5f - distance); }

// Measures to a box shrunk by the radius, then subtracts the radius, which rounds the corners. qx
// and qy are positive beyond that inner box; the square root handles points outside it and the min
// term points within. With half (10, 5), radius 2 and a point 12 to the right of the centre, qx is
// 4 and qy is -3, so the distance is 4 - 2 = 2.
float RoundedBoxDistance(Vector2 p, Vector2 center, Vector2 half, float radius) {
  const float qx = std::fabs(p.x - center.x) - (half.x - radius);
  const float qy = std::fabs(p.y - center.y) - (half.y - radius);
  const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Sums the edges that a ray from p towards +x crosses: upward ones add 1, downward ones subtract
// 1. The middle of a five-pointed star drawn in one stroke gets 2 or -2 and so counts as inside,
// where an even-odd rule would leave a hole.
bool InsideNonZero(const std::vector<Vector2>& poly, Vector2 p) {
  int winding = 0;
  for (std::size_t i = 0, n = poly.size(); i < n; ++i) {
    const Vector2 a = poly[i], b = poly[(i + 1) % n];
    const float side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    // One end of an edge is inclusive and the other strict, so an outline passing through a vertex
    // level with p is counted once, not twice. Horizontal edges don't count.
    if (a.y <= p.y) {
      if (b.y > p.y && side > 0) ++winding;
    } else if (b.y <= p.y && side < 0) {
      --winding;
    }
  }
  return winding != 0;
}

}  // namespace

TexturePtr TexturePainter::Create(int width, int height, std::string name, Color fill) {
  auto texture = std::make_shared<Texture2D>(width, height, std::move(name));
  TexturePainter(*texture).Fill(fill);
  return texture;
}

TexturePainter& TexturePainter::Fill(Color color) {
  auto& px = target_.mutablePixels();
  const std::uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (std::size_t i = 0; i < px.size(); i += 4) std::copy(bytes, bytes + 4, px.begin() + static_cast<std::ptrdiff_t>(i));
  return *this;
}

TexturePainter& TexturePainter::VerticalGradient(Color bottom, Color top) {
  auto& px = target_.mutablePixels();
  const int w = target_.width(), h = target_.height();
  for (int y = 0; y < h; ++y) {
    // Dividing by h - 1 gives the first and last rows exactly the end colours: with 5 rows, row 1
    // gets 0.25. A single row takes `bottom`, which avoids 0 / 0.
    const Color c = Color::Lerp(bottom, top, h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f);
    for (int x = 0; x < w; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      px[i] = ToByte(c.r), px[i + 1] = ToByte(c.g), px[i + 2] = ToByte(c.b), px[i + 3] = ToByte(c.a);
    }
  }
  return *this;
}

TexturePainter& TexturePainter::HorizontalGradient(Color left, Color right) {
  auto& px = target_.mutablePixels();
  const int w = target_.width(), h = target_.height();
  for (int x = 0; x < w; ++x) {
    const Color c = Color::Lerp(left, right, w > 1 ? static_cast<float>(x) / static_cast<float>(w - 1) : 0.0f);
    for (int y = 0; y < h; ++y) {
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      px[i] = ToByte(c.r), px[i + 1] = ToByte(c.g), px[i + 2] = ToByte(c.b), px[i + 3] = ToByte(c.a);
    }
  }
  return *this;
}

// Composites one colour over a stored pixel. Stored colours aren't premultiplied, so each is
// weighted by its alpha and the sum divided by the resulting alpha. Red with alpha 0.5 over opaque
// blue gives sa 0.5, keep 0.5 and outA 1, hence (0.5, 0, 0.5). There is no bounds check, so
// callers must pass x and y inside the texture.
void TexturePainter::Blend(std::vector<std::uint8_t>& px, int x, int y, Color color, float coverage) const {
  const float sa = color.a * coverage;
  // Past this point outA is above zero, so mix can't divide by zero.
  if (sa <= 0.0f) return;
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(target_.width()) + static_cast<std::size_t>(x)) * 4;
  const float da = px[i + 3] / 255.0f;
  const float outA = sa + da * (1.0f - sa);
  const float keep = da * (1.0f - sa);
  auto mix = [&](float src, std::uint8_t dst) { return (src * sa + dst / 255.0f * keep) / outA; };
  px[i] = ToByte(mix(color.r, px[i]));
  px[i + 1] = ToByte(mix(color.g, px[i + 1]));
  px[i + 2] = ToByte(mix(color.b, px[i + 2]));
  px[i + 3] = ToByte(outA);
}

// The box is just a bound: `coverage` must itself return 0 for centres outside the shape and at
// most 1 within it. A box wholly off the texture leaves the loops empty, yet the version is still
// bumped.
template <class Coverage>
void TexturePainter::Shade(float x0, float y0, float x1, float y1, Color color, Coverage coverage) {
  // Only the pixels whose centres can be touched (plus the antialiasing margin) are visited.
  const int ix0 = std::max(0, Mathf::FloorToInt(x0 - 1)), iy0 = std::max(0, Mathf::FloorToInt(y0 - 1));
  const int ix1 = std::min(target_.width() - 1, Mathf::CeilToInt(x1 + 1));
  const int iy1 = std::min(target_.height() - 1, Mathf::CeilToInt(y1 + 1));
  auto& px = target_.mutablePixels();
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      const float c = coverage(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      if (c > 0) Blend(px, x, y, color, c);
    }
}

TexturePainter& TexturePainter::FillRect(Rect r, Color color) { return FillRoundedRect(r, 0, color); }

TexturePainter& TexturePainter::FillRoundedRect(Rect r, float radius, Color color) {
  if (r.width <= 0 || r.height <= 0) return *this;
  const Vector2 half{r.width * 0.5f, r.height * 0.5f};
  const Vector2 center = r.center();
  // A larger radius would make the inner box negative in size; at the limit a square becomes a
  // circle.
  radius = Mathf::Clamp(radius, 0.0f, std::min(half.x, half.y));
  Shade(r.x, r.y, r.x + r.width, r.y + r.height, color,
        [&](Vector2 p) { return EdgeCoverage(RoundedBoxDistance(p, center, half, radius)); });
  return *this;
}

TexturePainter& TexturePainter::FillCircle(Vector2 c, float radius, Color color) {
  if (radius <= 0) return *this;
  Shade(c.x - radius, c.y - radius, c.x + radius, c.y + radius, color,
        [&](Vector2 p) { return EdgeCoverage(Vector2::Distance(p, c) - radius); });
  return *this;
}

TexturePainter& TexturePainter::FillEllipse(Vector2 c, Vector2 radii, Color color) {
  if (radii.x <= 0 || radii.y <= 0) return *this;
  // q maps the ellipse to a unit circle, and the shorter radius scales the result back to pixels.
  // This is approximate, and the edge is softer along the longer axis: with radii (20, 10), one
  // pixel beyond the long tip gives 0.5, but one beyond the short tip gives 1.
  const float scale = std::min(radii.x, radii.y);
  Shade(c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y, color, [&](Vector2 p) {
    const Vector2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
    return EdgeCoverage((q.magnitude() - 1.0f) * scale);
  });
  return *this;
}

TexturePainter& TexturePainter::Ring(Vector2 c, float outerRadius, float thickness, Color color) {
  if (outerRadius <= 0 || thickness <= 0) return *this;
  // Keeps the inner radius from going below zero. With outer radius 10 and thickness 4, the middle
  // is 8 and the band runs from 6 to 10.
  thickness = std::min(thickness, outerRadius);
  const float middle = outerRadius - thickness * 0.5f;
  Shade(c.x - outerRadius, c.y - outerRadius, c.x + outerRadius, c.y + outerRadius, color, [&](Vector2 p) {
    return EdgeCoverage(std::fabs(Vector2::Distance(p, c) - middle) - thickness * 0.5f);
  });
  return *this;
}

TexturePainter& TexturePainter::Line(Vector2 a, Vector2 b, float width, Color color) {
  if (width <= 0) return *this;
  const float half = width * 0.5f;
  const Vector2 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  Shade(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half, std::max(a.y, b.y) + half,
        color, [&](Vector2 p) {
          // Finds the nearest point on the segment; the clamp to its ends is what makes them
          // round. When a equals b, t stays 0 and the stroke is a dot.
          const float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
          return EdgeCoverage(Vector2::Distance(p, a + ab * t) - half);
        });
  return *this;
}

TexturePainter& TexturePainter::FillPolygon(const std::vector<Vector2>& points, Color color) {
  if (points.size() < 3) return *this;
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (Vector2 p : points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  // 4 x 4 samples per pixel: exact enough for art, and no special cases for crossing edges.
  Shade(x0, y0, x1, y1, color, [&](Vector2 p) {
    // Sample offsets are -0.375, -0.125, 0.125 and 0.375 from the centre on both axes, evenly
    // spaced within the pixel. Eight hits give a coverage of 0.5.
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
      for (int sx = 0; sx < 4; ++sx)
        inside += InsideNonZero(points, {p.x - 0.375f + 0.25f * static_cast<float>(sx), p.y - 0.375f + 0.25f * static_cast<float>(sy)});
    return static_cast<float>(inside) / 16.0f;
  });
  return *this;
}

TexturePainter& TexturePainter::Blit(const Texture2D& source, int x, int y, Color tint) {
  if (&source == &target_) return *this;  // reading while writing would smear
  auto& px = target_.mutablePixels();
  for (int sy = 0; sy < source.height(); ++sy) {
    // x and y may be negative or reach past the target; those pixels must be skipped here because
    // Blend would index outside the array.
    const int ty = y + sy;
    if (ty < 0 || ty >= target_.height()) continue;
    for (int sx = 0; sx < source.width(); ++sx) {
      const int tx = x + sx;
      if (tx < 0 || tx >= target_.width()) continue;
      Blend(px, tx, ty, source.GetPixel(sx, sy) * tint, 1.0f);
    }
  }
  return *this;
}

TexturePainter& TexturePainter::BlitScaled(const Texture2D& source, Rect d, Color tint) {
  if (&source == &target_ || d.width <= 0 || d.height <= 0) return *this;
  const float sw = static_cast<float>(source.width()), sh = static_cast<float>(source.height());
  auto sample = [&](float u, float v) {
    // Bilinear between the four nearest texel centres, clamped at the edges.
    const float fx = u * sw - 0.5f, fy = v * sh - 0.5f;
    // fx counts from the centre of texel 0: with 4 texels, u = 0.5 gives 1.5, an even mix of
    // texels 1 and 2. Near the edge fx can be -0.5, which must floor to -1 for the weight to stay
    // within 0..1.
    const int x0 = Mathf::FloorToInt(fx), y0 = Mathf::FloorToInt(fy);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto at = [&](int x, int y) {
      return source.GetPixel(Mathf::Clamp(x, 0, source.width() - 1), Mathf::Clamp(y, 0, source.height() - 1));
    };
    const Color bottom = Color::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
  };
  auto& px = target_.mutablePixels();
  const int ix0 = std::max(0, Mathf::FloorToInt(d.x)), iy0 = std::max(0, Mathf::FloorToInt(d.y));
  // These upper bounds are exclusive, unlike the inclusive ones in Shade.
  const int ix1 = std::min(target_.width(), Mathf::CeilToInt(d.x + d.width));
  const int iy1 = std::min(target_.height(), Mathf::CeilToInt(d.y + d.height));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      const Vector2 c{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      // A pixel is drawn only when its centre is inside, so the border is hard and u and v stay
      // within the source.
      if (!d.Contains(c)) continue;
      Blend(px, x, y, sample((c.x - d.x) / d.width, (c.y - d.y) / d.height) * tint, 1.0f);
    }
  return *this;
}

}  // namespace engine
