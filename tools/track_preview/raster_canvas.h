#pragma once
// The picture the preview is drawn into: filled polygons, anti-aliased lines and discs (painted by
// the engine's PixelCanvas) and text in a TrueType font. Coordinates are pixels from the top-left
// corner, y down; the picture is opaque over its background.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/pixel_canvas.h"

namespace tools::track_preview {

class CanvasFont;

class RasterCanvas {
 public:
  RasterCanvas(int width, int height, engine::Color background);

  int width() const { return canvas_.width(); }
  int height() const { return canvas_.height(); }
  engine::Color Pixel(int x, int y) const;

  /// Covers a pixel by `coverage` (0..1) of `color` (its alpha included).
  void Blend(int x, int y, engine::Color color, float coverage = 1.0f);
  void FillRect(float x, float y, float w, float h, engine::Color color);
  /// Any simple polygon, with a soft edge.
  void FillPolygon(const std::vector<engine::Vector2>& points, engine::Color color);
  void Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color color);
  void Polyline(const std::vector<engine::Vector2>& points, bool closed, float width, engine::Color color);
  void Disc(engine::Vector2 centre, float radius, engine::Color color);
  /// Text with its top-left corner at (x, y); returns its width. Nothing is drawn without a font.
  float Text(const CanvasFont* font, const std::string& text, float x, float y, float pixelHeight, engine::Color color);

  /// False (with `error` set) when the file cannot be written.
  bool WritePng(const std::string& path, std::string& error) const;

 private:
  engine::PixelCanvas canvas_;
};

/// A TrueType font for the canvas.
class CanvasFont {
 public:
  CanvasFont();
  ~CanvasFont();
  CanvasFont(const CanvasFont&) = delete;
  CanvasFont& operator=(const CanvasFont&) = delete;

  /// False when the file is missing or not a font.
  bool Load(const std::string& path);
  bool loaded() const { return loaded_; }
  /// The width of `text` at this pixel height.
  float Width(const std::string& text, float pixelHeight) const;

  /// Renders one code point's coverage; used by RasterCanvas::Text.
  struct Glyph {
    int width = 0, height = 0, left = 0, top = 0;  // bitmap placement from the pen on the baseline
    float advance = 0;
    std::vector<std::uint8_t> coverage;
  };
  Glyph Render(char32_t codepoint, float pixelHeight) const;
  float Ascent(float pixelHeight) const;

 private:
  std::vector<unsigned char> data_;
  std::vector<unsigned char> info_;  // stbtt_fontinfo, opaque here
  bool loaded_ = false;
};

/// Decodes UTF-8 (malformed bytes become U+FFFD).
std::u32string DecodeUtf8(const std::string& text);

}  // namespace tools::track_preview
