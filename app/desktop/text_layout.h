#pragma once
// Breaks UI text into lines with the atlas' real advances. The same layout measures text for the
// UI's layouts and places the glyphs when drawing, so what is measured is what is drawn.
#include <string>
#include <vector>

#include "app/desktop/font_atlas.h"
#include "engine/math/vector.h"

namespace app::desktop {

struct TextLine {
  std::u32string text;
  float width = 0;  // in pixels of the font size used
};

/// Lines of `text` at `fontSize`; wrapWidth <= 0 breaks only at new lines. Words longer than the
/// width are broken between characters.
std::vector<TextLine> LayoutText(FontAtlas& font, const std::string& text, float fontSize, float wrapWidth);

/// The extent of the layout: widest line by lines x fontSize x lineSpacing.
engine::Vector2 MeasureText(FontAtlas& font, const std::string& text, float fontSize, float lineSpacing,
                            float wrapWidth);

}  // namespace app::desktop
