#pragma once
// Glyphs rasterised on demand into one alpha texture, from the UI font and fallback fonts for
// the scripts it lacks (Hangul). Glyphs are baked once at kBakeSize pixels and scaled when drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/gl_api.h"

namespace app::desktop {

class FontAtlas {
 public:
  static constexpr float kBakeSize = 48.0f;
  static constexpr int kAtlasSize = 1024;

  struct Glyph {
    bool found = false;  // some font has it
    float advance = 0;   // in em units (multiply by the font size)
    // Bitmap placement relative to the pen on the baseline, in em units, y up.
    float left = 0, top = 0, width = 0, height = 0;
    // Texture coordinates of the bitmap's top-left and bottom-right corners.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };

  FontAtlas() = default;
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  /// Loads the first font of `paths` as the main font and the rest as fallbacks; missing files
  /// are skipped. False (with an error logged) when no font could be read.
  bool Load(const std::vector<std::string>& paths);
  bool loaded() const { return !fonts_.empty(); }

  /// The glyph of a code point, baked on first use (GL context needed when drawing, not here).
  const Glyph& Get(char32_t codepoint);
  /// Ascent above and descent below the baseline of the main font, in em units (descent > 0).
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  /// The atlas texture with every glyph baked so far.
  GLuint Texture();

 private:
  struct Font {
    // The font file's bytes, shared by every atlas that uses the file (read once per program).
    std::shared_ptr<const std::vector<unsigned char>> data;
    std::vector<unsigned char> info;  // stbtt_fontinfo, kept opaque in this header
    float scale = 0;                  // bake pixels per font unit
    float unitsPerEm = 0;
  };
  bool Place(int w, int h, int& x, int& y);

  std::vector<Font> fonts_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(kAtlasSize * kAtlasSize, 0);
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  bool dirty_ = true;
  GLuint texture_ = 0;
  float ascent_ = 0.8f, descent_ = 0.2f;
};

/// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace app::desktop
