/*
 * Finds characters in an ordered list of fonts and packs their bitmaps into shelves of one
 * CPU-side image, which goes to GL later. Load fills the font list; Get then looks a code point
 * up, bakes it through Place on a miss and marks the image dirty; Texture uploads the image when
 * it is dirty. Glyph measures are stored in em units, so one bake serves every text size. Texture
 * should therefore be called after the Get calls whose glyphs are about to be drawn.
 */
#include "app/desktop/font_atlas.h"

#include <fmt/format.h>
#include <stb/stb_truetype.h>

#include <fstream>
#include <map>
#include <mutex>

#include "app/desktop/texture_cache.h"
#include "engine/core/debug.h"

namespace app::desktop {

namespace {
// Each file is read once, in one read, and its bytes are shared: the game's two text renderers
// and the overlay's regular and bold atlases all open the same fonts, several megabytes of
// them once a Hangul fallback is installed, and reading them a character at a time through a
// stream iterator took longer than drawing the first frame.
std::shared_ptr<const std::vector<unsigned char>> ReadFontFile(const std::string& path) {
  // Held across the read as well, so a second caller for the same path waits and then finds the
  // entry.
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const std::vector<unsigned char>>> files;
  std::lock_guard lock(mutex);
  if (auto it = files.find(path); it != files.end()) return it->second;
  std::shared_ptr<const std::vector<unsigned char>> bytes;
  // Opened at the end so that tellg gives the size. An empty or unreadable file leaves `bytes`
  // null, which Load takes as missing.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (in) {
    const std::streamoff size = in.tellg();
    auto data = std::make_shared<std::vector<unsigned char>>(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.seekg(0);
    if (size > 0 && in.read(reinterpret_cast<char*>(data->data()), size)) bytes = std::move(data);
  }
  files.emplace(path, bytes);  // a missing file is remembered as missing too
  return bytes;
}

// `storage` must already be sizeof(stbtt_fontinfo) bytes long, as Load makes it before the first
// use.
stbtt_fontinfo& Info(std::vector<unsigned char>& storage) { return *reinterpret_cast<stbtt_fontinfo*>(storage.data()); }
}  // namespace

// Needs the GL context still current if Texture was ever called.
FontAtlas::~FontAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool FontAtlas::Load(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    Font font;
    font.data = ReadFontFile(path);
    if (!font.data) continue;
    // stb_truetype keeps a pointer into the file's bytes inside this info, so `data` has to live
    // as long as `info`; the shared pointer moves along with the Font and the bytes stay put.
    font.info.resize(sizeof(stbtt_fontinfo));
    const int offset = stbtt_GetFontOffsetForIndex(font.data->data(), 0);
    if (offset < 0 || !stbtt_InitFont(&Info(font.info), font.data->data(), offset)) {
      engine::Debug::LogWarning(fmt::format("The font {} cannot be read; skipped", path));
      continue;
    }
    font.scale = stbtt_ScaleForMappingEmToPixels(&Info(font.info), kBakeSize);
    // Recovers the font's own em size: with 1000 units per em the scale is 0.048, and 48 / 0.048
    // gives 1000 back.
    font.unitsPerEm = kBakeSize / font.scale;
    if (fonts_.empty()) {
      int ascent = 0, descent = 0, gap = 0;
      stbtt_GetFontVMetrics(&Info(font.info), &ascent, &descent, &gap);
      ascent_ = static_cast<float>(ascent) / font.unitsPerEm;
      // The font stores its descent as a negative number: -200 of 1000 units becomes 0.2.
      descent_ = static_cast<float>(-descent) / font.unitsPerEm;
    }
    fonts_.push_back(std::move(font));
  }
  if (fonts_.empty()) engine::Debug::LogError("No UI font could be loaded; text is not drawn");
  return !fonts_.empty();
}

// Fills shelves left to right with one empty pixel around each bitmap, so that linear filtering
// does not pick up a neighbour. After a 30 x 40 glyph at (1, 1) the next goes to x = 32, and the
// next shelf starts at y = 42. Returns false when the height is used up, leaving x and y
// untouched.
bool FontAtlas::Place(int w, int h, int& x, int& y) {
  if (shelfX_ + w + 1 > kAtlasSize) {
    shelfX_ = 1;
    shelfY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + 1 > kAtlasSize) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + 1;
  if (h > shelfHeight_) shelfHeight_ = h;
  return true;
}

const FontAtlas::Glyph& FontAtlas::Get(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  for (Font& font : fonts_) {
    stbtt_fontinfo& info = Info(font.info);
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    // Index 0 is the font's missing-glyph box, so the next fallback gets its turn.
    if (index == 0) continue;
    g.found = true;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) / font.unitsPerEm;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, font.scale, font.scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    int ax = 0, ay = 0;
    // A space has an advance but no bitmap; it takes no atlas room.
    if (w > 0 && h > 0) {
      if (!Place(w, h, ax, ay)) {
        // Full: start over; the glyphs baked so far are baked again as they are asked for.
        engine::Debug::LogWarning("The glyph atlas is full; it is rebuilt");
        // Ends every Glyph reference handed out before, and their texture coordinates no longer
        // match the image.
        glyphs_.clear();
        std::fill(pixels_.begin(), pixels_.end(), 0);
        shelfX_ = shelfY_ = 1;
        shelfHeight_ = 0;
        Place(w, h, ax, ay);
      }
      stbtt_MakeGlyphBitmap(&info, pixels_.data() + ay * kAtlasSize + ax, w, h, kAtlasSize, font.scale, font.scale,
                            index);
      dirty_ = true;
      g.left = static_cast<float>(x0) / kBakeSize;
      // stb_truetype measures y downwards from the baseline, hence the sign: y0 = -36 gives a top
      // of 0.75 em.
      g.top = static_cast<float>(-y0) / kBakeSize;
      g.width = static_cast<float>(w) / kBakeSize;
      g.height = static_cast<float>(h) / kBakeSize;
      const float size = static_cast<float>(kAtlasSize);
      g.u0 = static_cast<float>(ax) / size;
      g.v0 = static_cast<float>(ay) / size;
      g.u1 = static_cast<float>(ax + w) / size;
      g.v1 = static_cast<float>(ay + h) / size;
    }
    break;
  }
  // A code point that no font has is stored too, with found false and zero advance, so the fonts
  // are searched for it once.
  return glyphs_.emplace(codepoint, g).first->second;
}

GLuint FontAtlas::Texture() {
  if (!texture_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Starts out true, so the first call gives the texture its storage even before a glyph is baked.
  if (dirty_) {
    UploadWithMips(GL_R8, GL_RED, kAtlasSize, kAtlasSize, 1, pixels_.data());
    dirty_ = false;
  }
  return texture_;
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    // The lead byte's top bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text costs one U+FFFD per byte: a final E2 82 gives
    // two.
    if (extra < 0 || i + static_cast<size_t>(extra) >= n) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = s[i + static_cast<size_t>(k)];
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Steps over the lead byte alone, so a valid character right after it is still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace app::desktop
