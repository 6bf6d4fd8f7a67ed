/*
 * Draws shapes and text into an engine pixel canvas and saves the result as an RGB PNG. Shapes go
 * straight to the canvas's own painters, while text is decoded from UTF-8, rendered glyph by glyph
 * by the font and blended in pixel by pixel. A font has to load successfully before it measures or
 * renders; until then its metrics are zero and its glyphs empty.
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

// Views the byte buffer as stb's font struct, which keeps stb types out of the header. The buffer
// must hold at least sizeof(stbtt_fontinfo) bytes, as the CanvasFont constructor ensures.
stbtt_fontinfo& Info(std::vector<unsigned char>& storage) { return *reinterpret_cast<stbtt_fontinfo*>(storage.data()); }
const stbtt_fontinfo& Info(const std::vector<unsigned char>& storage) {
  return *reinterpret_cast<const stbtt_fontinfo*>(storage.data());
}

}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a sequence. For E2 82 AC, E2 >> 4 is 14, so two follow, and the payloads 2, 2 and 0x2C
    // combine to U+20AC.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    const bool truncated = extra > 0 && i + static_cast<std::size_t>(extra) >= text.size();
    if (extra < 0 || truncated) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (n & 0x3F);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    // After a bad continuation only the lead byte is skipped, so the next byte is read afresh: C3
    // 41 gives U+FFFD and then "A".
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

RasterCanvas::RasterCanvas(int width, int height, engine::Color background) : canvas_(width, height) {
  canvas_.Clear(engine::WithAlpha(background, 1));
}

engine::Color RasterCanvas::Pixel(int x, int y) const { return canvas_.At(x, y); }

void RasterCanvas::Blend(int x, int y, engine::Color c, float coverage) {
  canvas_.BlendPixel(x, y, c, std::clamp(coverage, 0.0f, 1.0f));
}

void RasterCanvas::FillRect(float x, float y, float w, float h, engine::Color color) {
  // Bounds widen outward to whole pixels: x 1.2 with w 2 spans 1 to 4.
  canvas_.Block(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), static_cast<int>(std::ceil(x + w)),
                static_cast<int>(std::ceil(y + h)), color);
}

void RasterCanvas::FillPolygon(const std::vector<engine::Vector2>& points, engine::Color color) {
  canvas_.Polygon(points, color);
}

void RasterCanvas::Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color color) {
  // The canvas takes half the width, held to at least 0.5 so that very thin lines still show.
  canvas_.Capsule(a, b, std::max(0.5f, width / 2), color);
}

void RasterCanvas::Polyline(const std::vector<engine::Vector2>& points, bool closed, float width, engine::Color color) {
  if (points.size() < 2) return;
  std::vector<engine::Vector2> path = points;
  // Two points are not closed, since that would only retrace the same segment.
  if (closed && points.size() > 2) path.push_back(points.front());
  // One pass over the whole path: a translucent line does not darken where its segments meet.
  canvas_.Polyline(path, std::max(0.5f, width / 2), color);
}

void RasterCanvas::Disc(engine::Vector2 c, float radius, engine::Color color) { canvas_.Circle(c, radius, color); }

float RasterCanvas::Text(const CanvasFont* font, const std::string& text, float x, float y, float pixelHeight,
                         engine::Color color) {
  if (!font || !font->loaded()) return 0;
  const float baseline = y + font->Ascent(pixelHeight);
  float pen = x;
  for (char32_t cp : DecodeUtf8(text)) {
    const CanvasFont::Glyph g = font->Render(cp, pixelHeight);
    // The pen stays fractional and is rounded per glyph, so errors do not build up: advances of
    // 7.4 place glyphs at 0, 7 and 15.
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
  const int w = canvas_.width(), h = canvas_.height();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  std::uint8_t* o = bytes.data();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const engine::Color c = canvas_.At(x, y);
      // Alpha is dropped here, leaving three bytes per pixel and a row stride of w * 3.
      for (float v : {c.r, c.g, c.b}) *o++ = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    }
  if (!stbi_write_png(path.c_str(), w, h, 3, bytes.data(), w * 3)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

CanvasFont::CanvasFont() : info_(sizeof(stbtt_fontinfo)) {}
CanvasFont::~CanvasFont() = default;

bool CanvasFont::Load(const std::string& path) {
  // Cleared first, so a failed reload leaves the font unloaded rather than pointing at replaced
  // data.
  loaded_ = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (data_.empty()) return false;
  const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
  // stb keeps a pointer into data_ instead of copying it, so the bytes must stay unchanged for as
  // long as the font is in use.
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
  // Index 0 means the font lacks the character, so "?" stands in; Width makes the same
  // substitution to keep measured and drawn text in step.
  if (index == 0) index = stbtt_FindGlyphIndex(&info, '?');
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
  g.advance = static_cast<float>(advance) * scale;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
  g.width = std::max(0, x1 - x0);
  g.height = std::max(0, y1 - y0);
  g.left = x0;
  // Relative to the baseline with y down, so it is negative for a glyph that rises above it.
  g.top = y0;
  // A space has no bitmap but already carries its advance, so the pen still moves.
  if (g.width == 0 || g.height == 0) return g;
  g.coverage.assign(static_cast<std::size_t>(g.width * g.height), 0);
  stbtt_MakeGlyphBitmap(&info, g.coverage.data(), g.width, g.height, g.width, scale, scale, index);
  return g;
}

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
