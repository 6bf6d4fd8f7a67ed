/*
 * Turns UTF-8 text into lines by walking its decoded characters and adding up their advances.
 * MeasureText runs the same LayoutText as the drawing code and reduces the lines to a width and
 * height. Looking up an advance goes through the font atlas, which may grow as a result.
 */
#include "app/desktop/text_layout.h"

#include <algorithm>

namespace app::desktop {

namespace {

float Advance(FontAtlas& font, char32_t c, float size) { return font.Get(c).advance * size; }

}  // namespace

std::vector<TextLine> LayoutText(FontAtlas& font, const std::string& text, float fontSize, float wrapWidth) {
  std::vector<TextLine> lines;
  const std::u32string all = DecodeUtf8(text);
  TextLine line;
  // The line up to its last space, so a word that does not fit moves down whole.
  size_t lastSpace = std::u32string::npos;
  // The break position is an index into the current line, so it must be cleared together with it.
  const auto finish = [&] {
    lines.push_back(std::move(line));
    line = TextLine{};
    lastSpace = std::u32string::npos;
  };
  for (char32_t c : all) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      finish();
      continue;
    }
    const float a = Advance(font, c, fontSize);
    // The check for an empty line lets one character wider than the limit still be placed. With
    // advances of 10 and a limit of 35, "ab cd" breaks at c, since 30 + 10 is too wide.
    if (wrapWidth > 0 && c != U' ' && !line.text.empty() && line.width + a > wrapWidth) {
      if (lastSpace != std::u32string::npos) {
        std::u32string rest = line.text.substr(lastSpace + 1);
        line.text.resize(lastSpace);
        line.width = 0;
        for (char32_t k : line.text) line.width += Advance(font, k, fontSize);
        finish();
        line.text = std::move(rest);
        for (char32_t k : line.text) line.width += Advance(font, k, fontSize);
      } else {
        finish();
      }
    }
    if (c == U' ') {
      // Spaces at a break are dropped rather than starting the next line.
      if (wrapWidth > 0 && line.width + a > wrapWidth) {
        finish();
        continue;
      }
      lastSpace = line.text.size();
    }
    line.text.push_back(c);
    line.width += a;
  }
  // The last line is added even when empty, so text ending in a new line counts one more line.
  lines.push_back(std::move(line));
  return lines;
}

engine::Vector2 MeasureText(FontAtlas& font, const std::string& text, float fontSize, float lineSpacing,
                            float wrapWidth) {
  if (text.empty()) return {0, 0};
  const std::vector<TextLine> lines = LayoutText(font, text, fontSize, wrapWidth);
  float width = 0;
  for (const TextLine& l : lines) width = std::max(width, l.width);
  return {width, static_cast<float>(lines.size()) * fontSize * lineSpacing};
}

}  // namespace app::desktop
