/*
 * Draws shapes and text into a float RGB picture and turns it into bytes only when the PNG is
 * written, so overlapping translucent shapes don't build up rounding errors. The shapes work out
 * how much of each pixel they cover and pass that to Blend, which clips to the picture and mixes
 * the colour in; later calls therefore paint over earlier ones. Text decodes its string, has
 * CanvasFont render each glyph through stb_truetype and blends the resulting coverage. A font must
 * be loaded first, and its file bytes must stay in place while it is used.
 */
#include "tools/track_preview/raster_canvas.h"

#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace tools::track_preview {

namespace {

// The storage must hold at least sizeof(stbtt_fontinfo) bytes; the CanvasFont constructor sizes it
// so.
stbtt_fontinfo& Info(std::vector<unsigned char>& storage) { return *reinterpret_cast<stbtt_fontinfo*>(storage.data()); }
const stbtt_fontinfo& Info(const std::vector<unsigned char>& storage) {
  return *reinterpret_cast<const stbtt_fontinfo*>(storage.data());
}

float DistanceToSegment(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b) {
  const engine::Vector2 ab = b - a, ap = p - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  // Clamping to the segment gives lines round ends. From (0,0) to (10,0), the point (13,4)
  // projects to 1.3, is clamped to 1 and lies 5 away. A zero-length segment takes t = 0 and
  // measures to a, avoiding a division by zero.
  const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
  const engine::Vector2 d = ap - ab * t;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell how many continuation bytes follow: 0xC3 >> 5 is 6, so one
    // follows. A stray continuation byte matches no pattern and gives -1.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    const bool truncated = extra > 0 && i + static_cast<std::size_t>(extra) >= text.size();
    if (extra < 0 || truncated) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits; each continuation byte then appends six more. 0xC3 0xA9
    // becomes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (n & 0x3F);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    // After a bad sequence only the lead byte is skipped, so the bytes behind it are decoded
    // afresh: 0xC3 followed by 'A' yields U+FFFD and then 'A'.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

// Sizes below 1 become 1, so the picture always has a pixel. pixels_ is sized from width_ and
// height_, which must stay declared before it. The background's alpha is ignored.
RasterCanvas::RasterCanvas(int width, int height, engine::Color background)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3) {
  for (std::size_t i = 0; i < pixels_.size(); i += 3) {
    pixels_[i] = background.r;
    pixels_[i + 1] = background.g;
    pixels_[i + 2] = background.b;
  }
}

engine::Color RasterCanvas::Pixel(int x, int y) const {
  // Pixels inside the picture report alpha 1, so a clear result marks a position outside it.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return engine::Color::clear();
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], 1};
}

void RasterCanvas::Blend(int x, int y, engine::Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Alpha and coverage multiply: half coverage of a half-transparent colour moves each channel a
  // quarter of the way to the new colour, so 1 blended towards 0 becomes 0.75.
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
  pixels_[i] += (c.r - pixels_[i]) * a;
  pixels_[i + 1] += (c.g - pixels_[i + 1]) * a;
  pixels_[i + 2] += (c.b - pixels_[i + 2]) * a;
}

void RasterCanvas::FillRect(float x, float y, float w, float h, engine::Color color) {
  // Edges round outward to whole pixels without anti-aliasing: x = 1.2 with w = 2 fills columns 1
  // to 3. x1 and y1 are exclusive.
  const int x0 = std::max(0, static_cast<int>(std::floor(x))), x1 = std::min(width_, static_cast<int>(std::ceil(x + w)));
  const int y0 = std::max(0, static_cast<int>(std::floor(y))), y1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) Blend(px, py, color);
}

void RasterCanvas::FillPolygon(const std::vector<engine::Vector2>& points, engine::Color color) {
  if (points.size() < 3) return;
  float top = points[0].y, bottom = points[0].y;
  for (const engine::Vector2& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const int y0 = std::max(0, static_cast<int>(std::floor(top))), y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
  constexpr int kSamples = 4;
  // Gathers all four sample lines of a row before blending once. Blending each line separately
  // would give a different result, since each would mix into the previous one's output.
  std::vector<float> coverage(static_cast<std::size_t>(width_));
  std::vector<float> crossings;
  for (int y = y0; y <= y1; ++y) {
    std::fill(coverage.begin(), coverage.end(), 0.0f);
    for (int s = 0; s < kSamples; ++s) {
      const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSamples;
      crossings.clear();
      for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vector2 a = points[i], b = points[(i + 1) % points.size()];
        // An edge counts only if its ends fall on different sides of the sample line, with a point
        // on the line belonging to one fixed side. A vertex where the outline passes through is
        // thus counted once, and horizontal edges drop out before the division by b.y - a.y.
        if ((a.y <= sy) == (b.y <= sy)) continue;
        crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(crossings.begin(), crossings.end());
      // Sorted crossings pair up as entry and exit, so the stretch between the second and third
      // stays unfilled; this is what makes holes.
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        const float from = std::max(0.0f, crossings[k]), to = std::min(static_cast<float>(width_), crossings[k + 1]);
        for (int x = static_cast<int>(std::floor(from)); x < static_cast<int>(std::ceil(to)); ++x) {
          // Each pixel gets the share of its width inside the span. A span from 2.25 to 4.5 covers
          // pixels 2, 3 and 4 by 0.75, 1 and 0.5, and each sample line adds a quarter of that.
          const float lo = std::max(from, static_cast<float>(x)), hi = std::min(to, static_cast<float>(x + 1));
          if (hi > lo) coverage[static_cast<std::size_t>(x)] += (hi - lo) / kSamples;
        }
      }
    }
    for (int x = 0; x < width_; ++x)
      if (coverage[static_cast<std::size_t>(x)] > 0) Blend(x, y, color, coverage[static_cast<std::size_t>(x)]);
  }
}

void RasterCanvas::Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color color) {
  // Thinner lines are drawn as if one pixel wide. The bounds below add a further pixel to leave
  // room for the soft edge.
  const float r = std::max(0.5f, width / 2);
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = DistanceToSegment({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, a, b);
      // Measured from the pixel's centre, coverage fades over one pixel around the edge: with r =
      // 1, a distance of 0.5 gives 1, 1 gives 0.5 and 1.5 gives 0.
      const float coverage = std::clamp(r + 0.5f - d, 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, color, coverage);
    }
}

void RasterCanvas::Polyline(const std::vector<engine::Vector2>& points, bool closed, float width, engine::Color color) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) Line(points[i], points[i + 1], width, color);
  // With two points the closing line would retrace the only segment and blend it twice.
  if (closed && points.size() > 2) Line(points.back(), points.front(), width, color);
}

void RasterCanvas::Disc(engine::Vector2 c, float radius, engine::Color color) {
  const int x0 = std::max(0, static_cast<int>(std::floor(c.x - radius - 1)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(c.x + radius + 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(c.y - radius - 1)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(c.y + radius + 1)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - c.x, dy = static_cast<float>(y) + 0.5f - c.y;
      // The same one-pixel fade as in Line, with the distance taken from the centre.
      const float coverage = std::clamp(radius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, color, coverage);
    }
}

float RasterCanvas::Text(const CanvasFont* font, const std::string& text, float x, float y, float pixelHeight,
                         engine::Color color) {
  if (!font || !font->loaded()) return 0;
  const float baseline = y + font->Ascent(pixelHeight);
  float pen = x;
  for (char32_t cp : DecodeUtf8(text)) {
    const CanvasFont::Glyph g = font->Render(cp, pixelHeight);
    // Each glyph is placed on whole pixels, but pen keeps its fraction so rounding doesn't add up:
    // advances of 5.4 put glyphs at 0, 5 and 11. left and top are offsets from the pen on the
    // baseline, not from the text's corner.
    const int gx = static_cast<int>(std::lround(pen)) + g.left, gy = static_cast<int>(std::lround(baseline)) + g.top;
    for (int row = 0; row < g.height; ++row)
      for (int col = 0; col < g.width; ++col) {
        const std::uint8_t a = g.coverage[static_cast<std::size_t>(row * g.width + col)];
        if (a) Blend(gx + col, gy + row, color, static_cast<float>(a) / 255.0f);
      }
    pen += g.advance;
  }
  return pen - x;
}

bool RasterCanvas::WritePng(const std::string& path, std::string& error) const {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(std::lround(std::clamp(pixels_[i], 0.0f, 1.0f) * 255.0f));
  if (!stbi_write_png(path.c_str(), width_, height_, 3, bytes.data(), width_ * 3)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

CanvasFont::CanvasFont() : info_(sizeof(stbtt_fontinfo)) {}
CanvasFont::~CanvasFont() = default;

bool CanvasFont::Load(const std::string& path) {
  // Cleared first because a failed reload may already have replaced data_, which the old font info
  // still points into.
  loaded_ = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (data_.empty()) return false;
  const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  // InitFont keeps a pointer to data_ instead of copying it, so data_ must not change while
  // loaded_ is true. The offset check comes first, since a negative one means no font was found.
  loaded_ = offset >= 0 && stbtt_InitFont(&Info(info_), data_.data(), offset) != 0;
  return loaded_;
}

float CanvasFont::Ascent(float pixelHeight) const {
  if (!loaded_) return 0;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&Info(info_), &ascent, &descent, &gap);
  return static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&Info(info_), pixelHeight);
}

CanvasFont::Glyph CanvasFont::Render(char32_t codepoint, float pixelHeight) const {
  Glyph g;
  if (!loaded_) return g;
  const stbtt_fontinfo& info = Info(info_);
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
  // Index 0 is the font's missing-glyph entry; '?' stands in for it. Width must use the same
  // fallback, or measured and drawn text would differ.
  if (index == 0) index = stbtt_FindGlyphIndex(&info, '?');
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
  g.advance = static_cast<float>(advance) * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
  g.width = std::max(0, x1 - x0);
  g.height = std::max(0, y1 - y0);
  g.left = x0;
  g.top = y0;
  // A space has no bitmap but still needs its advance, which is already set here.
  if (g.width == 0 || g.height == 0) return g;
  g.coverage.assign(static_cast<std::size_t>(g.width * g.height), 0);
  // The row stride equals the glyph's width, so rows are packed as Text indexes them.
  stbtt_MakeGlyphBitmap(&info, g.coverage.data(), g.width, g.height, g.width, scale, scale, index);
  return g;
}

// Adds up the same advances as Text, without kerning, so a caller can measure before drawing. An
// unloaded font measures 0, as Text returns.
float CanvasFont::Width(const std::string& text, float pixelHeight) const {
  if (!loaded_) return 0;
  const stbtt_fontinfo& info = Info(info_);
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  float w = 0;
  for (char32_t cp : DecodeUtf8(text)) {
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    if (index == 0) index = stbtt_FindGlyphIndex(&info, '?');
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    w += static_cast<float>(advance) * scale;
  }
  return w;
}

}  // namespace tools::track_preview
