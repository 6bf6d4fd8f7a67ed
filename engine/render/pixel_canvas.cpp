/*
 * Draws soft-edged 2D shapes into a canvas of floats. Most shape methods hand Shade a bounding box
 * and a function giving the signed distance in pixels to the shape's edge, negative inside; Shade
 * turns that distance into coverage and passes the pixel to Blend with a colour, usually taken
 * from a Paint. Pixels are stored as four floats with the colour premultiplied by alpha, top row
 * first. Reading a colour back therefore divides by alpha, and the conversions to and from
 * Texture2D also turn the rows over.
 */
#include "engine/render/pixel_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace engine {
namespace {

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Distance from p to the segment ab.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 pa = p - a;
  const Vector2 ba = b - a;
  const float len2 = Vector2::Dot(ba, ba);
  // h is how far along ab the nearest point lies, held to 0..1 so that beyond an end the distance
  // is to that end. When a and b coincide it stays 0 and the result is the distance to a.
  const float h = len2 > 0 ? Clamp01(Vector2::Dot(pa, ba) / len2) : 0.0f;
  return (pa - ba * h).magnitude();
}

// Signed distance to an ellipse centred at the origin (a close approximation that is exact on the
// outline, which is all the edge needs).
// The true distance to the ellipse's edge (negative inside), from its closest point found by a
// few steps along the evolute. The usual one-line estimate overstates the distance off the ends
// of a long, thin ellipse, and the row skipping of Shade trusts the distance: it then stepped over
// rows of the shape and left streaks beside long hair strands.
float EllipseDistance(float px, float py, float rx, float ry) {
  // The ellipse is symmetric in both axes, so the search runs in the quadrant where x and y are
  // positive. (tx, ty) is a unit vector whose point on the outline is (rx * tx, ry * ty), starting
  // at 45 degrees.
  const float ax = std::fabs(px), ay = std::fabs(py);
  float tx = 0.70710678f, ty = 0.70710678f;
  for (int i = 0; i < 4; ++i) {
    const float x = rx * tx, y = ry * ty;
    // (ex, ey) is the centre of curvature at the current guess. Near the guess the outline is
    // almost a circle of radius r about that centre, so p is projected onto this circle and the
    // result, divided by the radii, becomes the next guess. For a true circle the centre is the
    // origin and one step is enough.
    const float ex = (rx * rx - ry * ry) * tx * tx * tx / rx;
    const float ey = (ry * ry - rx * rx) * ty * ty * ty / ry;
    const float r = Length(x - ex, y - ey);
    const float q = Length(ax - ex, ay - ey);
    // Here p sits on the centre of curvature, where there is no direction to project along, so the
    // current guess stands.
    if (q <= 0) break;
    tx = Clamp01(((ax - ex) * r / q + ex) / rx);
    ty = Clamp01(((ay - ey) * r / q + ey) / ry);
    const float t = Length(tx, ty);
    if (t <= 0) break;
    tx /= t, ty /= t;
  }
  const float d = Length(ax - rx * tx, ay - ry * ty);
  // The distance itself has no sign; the ellipse equation gives it, being below 1 for points
  // inside.
  const float inside = (ax / rx) * (ax / rx) + (ay / ry) * (ay / ry);
  return inside < 1.0f ? -d : d;
}

// Measures to the box shrunk by r, then takes r off again, which rounds the corners. The first
// term counts outside the shrunk box and the second inside it. With half sides of 10 and r = 2, a
// point 13 right of the centre has qx = 5 and qy = -8, giving 5 + 0 - 2 = 3; the centre itself
// gives -10.
float RoundedBoxDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::fabs(px - cx) - hx + r;
  const float qy = std::fabs(py - cy) - hy + r;
  return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Keeps the smallest squared distance to any edge and takes the root once at the end. The sign
// flips at each edge crossed by a horizontal ray from p, so an even number of crossings counts as
// outside, also where the outline crosses itself. Needs at least one vertex, which Polygon's size
// check ensures.
float PolygonDistance(Vector2 p, const std::vector<Vector2>& v) {
  float d = Vector2::Dot(p - v[0], p - v[0]);
  float s = 1.0f;
  const std::size_t n = v.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vector2 e = v[j] - v[i];
    const Vector2 w = p - v[i];
    const float len2 = Vector2::Dot(e, e);
    const Vector2 b = w - e * (len2 > 0 ? Clamp01(Vector2::Dot(w, e) / len2) : 0.0f);
    d = std::min(d, Vector2::Dot(b, b));
    // One end of the edge is tested with >= and the other with <, so a vertex exactly level with p
    // is not counted for both of the edges that meet there.
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

}  // namespace

// Because t is clamped, gradients hold their end colours beyond their ends. Alpha is mixed like
// the other channels.
Color Mix(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The target takes the alpha of c, so only the colour moves and the transparency stays.
Color Lighten(Color c, float t) { return Mix(c, Color{1, 1, 1, c.a}, t); }
Color Darken(Color c, float t) { return Mix(c, Color{0, 0, 0, c.a}, t); }
Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Paint Paint::Linear(Vector2 from, Color a, Vector2 to, Color b) {
  Paint p(a);
  p.kind = Kind::Linear;
  p.b = b;
  p.from = from;
  p.to = to;
  const float len2 = Vector2::Dot(to - from, to - from);
  // Coinciding ends give 0, which makes At return the first colour everywhere instead of dividing
  // by zero.
  p.inverseLength2 = len2 > 0 ? 1.0f / len2 : 0.0f;
  return p;
}

Paint Paint::Radial(Vector2 centre, float radius, Color inner, Color outer) {
  Paint p(inner);
  p.kind = Kind::Radial;
  p.b = outer;
  p.from = centre;
  // At divides by the radius, so zero or less is replaced by 1.
  p.radius = radius > 0 ? radius : 1;
  return p;
}

Color Paint::At(float x, float y) const {
  switch (kind) {
    case Kind::Solid: return a;
    // The projection onto from-to as a fraction of its length: from (0, 0) to (10, 0), a point at
    // x = 2.5 gives 25 * 0.01 = 0.25.
    case Kind::Linear: return Mix(a, b, Vector2::Dot(Vector2{x, y} - from, to - from) * inverseLength2);
    case Kind::Radial: return Mix(a, b, Length(x - from.x, y - from.y) / radius);
  }
  return a;
}

// Sizes below one become one, so there is always a pixel to address. The canvas starts fully
// transparent.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0.0f) {}

// Overwrites the pixels instead of blending, so a transparent colour really empties the canvas.
void PixelCanvas::Clear(Color c) {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r * c.a;
    pixels_[i + 1] = c.g * c.a;
    pixels_[i + 2] = c.b * c.a;
    pixels_[i + 3] = c.a;
  }
}

// Samples sdf at pixel centres and gives each pixel a coverage of 0.5 - d: half on the edge
// itself, none from half a pixel outside. `band` is how far inside the edge colorAt still depends
// on the distance; a value too small lets the run filling below paint over that part with one
// distance.
template <class Sdf, class ColorAt>
void PixelCanvas::Shade(float x0, float y0, float x1, float y1, const Sdf& sdf, const ColorAt& colorAt, float band) {
  // One pixel of margin for the soft edge.
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
  const int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
  // The distances change by at most one per pixel, so a pixel far outside (or deep inside, past
  // any band drawn along the edge) tells how many neighbours along the row are outside (or fully
  // covered) too: they are skipped (or filled) without asking the shape again. The margin keeps
  // approximate distances on the safe side.
  constexpr float kSafety = 0.85f;
  // With a band of 2 this is -2.5; only pixels at least that deep are filled in runs.
  const float deep = -0.5f - band;
  for (int y = iy0; y <= iy1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    int x = ix0;
    while (x <= ix1) {
      const float px = static_cast<float>(x) + 0.5f;
      const float d = sdf(px, py);
      if (d >= 0.5f) {
        // A distance of 10.5 moves on by 1 + 8 = 9 pixels. The 1 guarantees progress when the rest
        // rounds to 0.
        x += 1 + static_cast<int>((d - 0.5f) * kSafety);
        continue;
      }
      if (d <= deep) {
        // The run is cut at the right end of the box. All its pixels get the distance of its first
        // one, which is fine as long as colorAt no longer changes at this depth.
        const int run = std::min(ix1 - x + 1, 1 + static_cast<int>((deep - d) * kSafety));
        for (int k = 0; k < run; ++k, ++x) Blend(x, y, colorAt(static_cast<float>(x) + 0.5f, py, d), 1.0f);
        continue;
      }
      Blend(x, y, colorAt(px, py, d), 0.5f - d);
      ++x;
    }
  }
}

// A Paint's colour does not depend on the distance to the edge, so the band is 0. A solid colour
// is captured once, which spares a call to Paint::At for each pixel.
template <class Sdf>
void PixelCanvas::Shade(float x0, float y0, float x1, float y1, const Sdf& sdf, const Paint& paint) {
  if (paint.kind == Paint::Kind::Solid) {
    const Color c = paint.a;
    Shade(x0, y0, x1, y1, sdf, [c](float, float, float) { return c; }, 0.0f);
  } else {
    Shade(x0, y0, x1, y1, sdf, [&paint](float x, float y, float) { return paint.At(x, y); }, 0.0f);
  }
}

void PixelCanvas::FillAll(const Paint& paint) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) Blend(x, y, paint.At(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 1.0f);
}

void PixelCanvas::Circle(Vector2 c, float r, const Paint& paint) {
  Shade(c.x - r, c.y - r, c.x + r, c.y + r, [&](float x, float y) { return Length(x - c.x, y - c.y) - r; }, paint);
}

// The angle is in radians and turns clockwise on screen, as y grows downwards. The box uses the
// longer radius on both axes so that it holds the ellipse at any angle.
void PixelCanvas::Ellipse(Vector2 c, float rx, float ry, float angle, const Paint& paint) {
  // EllipseDistance divides by both radii.
  if (rx <= 0 || ry <= 0) return;
  const float cs = std::cos(angle);
  const float sn = std::sin(angle);
  const float reach = std::max(rx, ry);
  Shade(c.x - reach, c.y - reach, c.x + reach, c.y + reach,
        [&](float x, float y) {
          const float dx = x - c.x;
          const float dy = y - c.y;
          // Turns the offset back by the angle, into the ellipse's own axes.
          return EllipseDistance(dx * cs + dy * sn, -dx * sn + dy * cs, rx, ry);
        },
        paint);
}

// The edge is added outside rx and ry, so the whole shape is larger than the fill by edgeWidth on
// each side.
void PixelCanvas::OutlinedEllipse(Vector2 c, float rx, float ry, float angle, const Paint& fill, float edgeWidth,
                             Color edge) {
  if (rx <= 0 || ry <= 0) return;
  const float cs = std::cos(angle);
  const float sn = std::sin(angle);
  const float orx = rx + edgeWidth;
  const float ory = ry + edgeWidth;
  const float reach = std::max(orx, ory);
  // Fill and edge are shaded in one pass against the outer ellipse, and the colour goes from edge
  // to fill over one pixel. With an edgeWidth of 2, a distance of -1.5 gives pure edge, -2 an even
  // mix and -2.5 pure fill. That last value is where Shade starts filling runs, which is why
  // edgeWidth is passed as the band.
  Shade(c.x - reach, c.y - reach, c.x + reach, c.y + reach,
        [&](float x, float y) {
          const float dx = x - c.x;
          const float dy = y - c.y;
          return EllipseDistance(dx * cs + dy * sn, -dx * sn + dy * cs, orx, ory);
        },
        [&](float x, float y, float d) { return Mix(edge, fill.At(x, y), -d - edgeWidth + 0.5f); }, edgeWidth);
}

// The stroke is centred on the ellipse's outline, half the thickness to either side. The absolute
// distance makes the hole count as outside.
void PixelCanvas::Ring(Vector2 c, float rx, float ry, float thickness, const Paint& paint) {
  if (rx <= 0 || ry <= 0) return;
  const float half = thickness / 2;
  Shade(c.x - rx - half, c.y - ry - half, c.x + rx + half, c.y + ry + half,
        [&](float x, float y) { return std::fabs(EllipseDistance(x - c.x, y - c.y, rx, ry)) - half; }, paint);
}

void PixelCanvas::RoundedRect(float x0, float y0, float x1, float y1, float r, const Paint& paint) {
  const float cx = (x0 + x1) / 2;
  const float cy = (y0 + y1) / 2;
  const float hx = (x1 - x0) / 2;
  const float hy = (y1 - y0) / 2;
  // A radius beyond half the shorter side is reduced to it: a 20 x 8 rectangle asked for r = 10
  // gets 4 and so has round ends.
  r = std::min({r, hx, hy});
  Shade(x0, y0, x1, y1, [&](float x, float y) { return RoundedBoxDistance(x, y, cx, cy, hx, hy, r); }, paint);
}

void PixelCanvas::RoundedRectOutline(float x0, float y0, float x1, float y1, float r, float thickness, const Paint& paint) {
  const float cx = (x0 + x1) / 2;
  const float cy = (y0 + y1) / 2;
  const float hx = (x1 - x0) / 2;
  const float hy = (y1 - y0) / 2;
  r = std::min({r, hx, hy});
  Shade(x0, y0, x1, y1,
        [&](float x, float y) {
          const float d = RoundedBoxDistance(x, y, cx, cy, hx, hy, r);
          // The outline lies wholly inside the rectangle. With a thickness of 2, d = -1 is the
          // middle of the line and stays -1, while d = -5 becomes 3 and counts as outside.
          return std::max(d, -d - thickness);
        },
        paint);
}

// With a equal to b this draws a circle.
void PixelCanvas::Capsule(Vector2 a, Vector2 b, float r, const Paint& paint) {
  Shade(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
        [&](float x, float y) { return SegmentDistance({x, y}, a, b) - r; }, paint);
}

// Takes the nearest of all segments and shades once, so a translucent paint does not darken where
// segments meet or cross. Each sample visits every segment.
void PixelCanvas::Polyline(const std::vector<Vector2>& points, float r, const Paint& paint) {
  if (points.empty()) return;
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (const Vector2& p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  Shade(x0 - r, y0 - r, x1 + r, y1 + r,
        [&](float x, float y) {
          // Starting from the first point lets a list of one point draw a dot.
          float d = Length(x - points[0].x, y - points[0].y);
          for (std::size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance({x, y}, points[i - 1], points[i]));
          return d - r;
        },
        paint);
}

// The last point joins back to the first, and either winding gives the same result.
void PixelCanvas::Polygon(const std::vector<Vector2>& points, const Paint& paint) {
  if (points.size() < 3) return;
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (const Vector2& p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  Shade(x0, y0, x1, y1, [&](float x, float y) { return PolygonDistance({x, y}, points); }, paint);
}

void PixelCanvas::Star(Vector2 c, float outer, float inner, int points, float rotation, const Paint& paint) {
  // One point would give two vertices, too few for Polygon.
  if (points < 2) return;
  std::vector<Vector2> v;
  v.reserve(static_cast<std::size_t>(points) * 2);
  const float step = 3.14159265f / static_cast<float>(points);
  for (int i = 0; i < points * 2; ++i) {
    const float r = (i % 2 == 0) ? outer : inner;
    const float a = rotation + step * static_cast<float>(i);
    // Tips and notches alternate, starting with a tip straight up when rotation is 0. Five points
    // make ten vertices, 36 degrees apart.
    v.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
  }
  Polygon(v, paint);
}

// Hard-edged, with x1 and y1 exclusive: from (2, 2) to (5, 5) covers 3 x 3 pixels. Parts beyond
// the canvas are dropped.
void PixelCanvas::Block(int x0, int y0, int x1, int y1, Color c) {
  for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(width_, x1); ++x) Blend(x, y, c, 1.0f);
}

void PixelCanvas::ClipToRoundedRect(float x0, float y0, float x1, float y1, float r) {
  const float cx = (x0 + x1) / 2;
  const float cy = (y0 + y1) / 2;
  const float hx = (x1 - x0) / 2;
  const float hy = (y1 - y0) / 2;
  r = std::min({r, hx, hy});
  auto clip = [&](int x, int y) {
    const float coverage =
        Clamp01(0.5f - RoundedBoxDistance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, cx, cy, hx, hy, r));
    if (coverage >= 1) return;
    float* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
    // Scaling alpha together with the premultiplied colour fades the pixel without changing its
    // hue.
    for (int k = 0; k < 4; ++k) p[k] *= coverage;
  };
  // Inside the rounded rectangle only the corners and the outermost rows and columns can lose
  // coverage; everything outside it is cleared.
  const int left = static_cast<int>(std::floor(x0));
  const int top = static_cast<int>(std::floor(y0));
  // The last column touched: x1 = 10 gives 9.
  const int right = static_cast<int>(std::ceil(x1)) - 1;
  const int bottom = static_cast<int>(std::ceil(y1)) - 1;
  const int reach = static_cast<int>(std::ceil(r)) + 1;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const bool outside = x < left || x > right || y < top || y > bottom;
      const bool nearCorner = (x - left < reach || right - x < reach) && (y - top < reach || bottom - y < reach);
      const bool edge = x == left || x == right || y == top || y == bottom;
      // Rows clear of the corners jump from just inside the left edge to right - 1, and the loop's
      // increment then lands on the right edge. Rows level with a corner are walked pixel by
      // pixel.
      if (outside || nearCorner || edge) clip(x, y);
      else if (y - top >= reach && bottom - y >= reach) x = std::max(x, right - 1);  // jump across the middle
    }
  }
}

Color PixelCanvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const float* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  // Without alpha there is no colour to recover, and the division below would be by zero.
  if (p[3] <= 0) return Color::clear();
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

TexturePtr PixelCanvas::ToTexture(std::string name) const {
  auto texture = std::make_shared<Texture2D>(width_, height_, std::move(name));
  WriteRgba8(texture->mutablePixels());
  return texture;
}

void PixelCanvas::WriteRgba8(std::vector<std::uint8_t>& out) const {
  out.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128.
  auto byte = [](float f) { return static_cast<std::uint8_t>(Clamp01(f) * 255.0f + 0.5f); };
  for (int y = 0; y < height_; ++y) {
    const int row = height_ - 1 - y;  // the texture keeps its bottom row first
    const float* p = &pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4];
    std::uint8_t* o = &out[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) * 4];
    for (int x = 0; x < width_; ++x, p += 4, o += 4) {
      // Back from premultiplied; most pixels are opaque and need no division.
      const float a = p[3];
      const float unpremultiply = a >= 1.0f ? 1.0f : (a > 0 ? 1.0f / a : 0.0f);
      o[0] = byte(p[0] * unpremultiply);
      o[1] = byte(p[1] * unpremultiply);
      o[2] = byte(p[2] * unpremultiply);
      o[3] = byte(a);
    }
  }
}

// The reverse of WriteRgba8: turns the rows over and multiplies the colour by alpha. Colour stored
// under zero alpha is lost on the way.
PixelCanvas PixelCanvas::FromTexture(const Texture2D& texture) {
  PixelCanvas c(texture.width(), texture.height());
  const std::vector<std::uint8_t>& in = texture.pixels();
  for (int y = 0; y < c.height_; ++y) {
    const std::uint8_t* s = &in[static_cast<std::size_t>(c.height_ - 1 - y) * static_cast<std::size_t>(c.width_) * 4];
    float* p = &c.pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width_) * 4];
    for (int x = 0; x < c.width_; ++x, s += 4, p += 4) {
      const float a = static_cast<float>(s[3]) / 255.0f;
      for (int k = 0; k < 3; ++k) p[k] = static_cast<float>(s[k]) / 255.0f * a;
      p[3] = a;
    }
  }
  return c;
}

}  // namespace engine
