#pragma once
// A 5 x 7 pixel font for the names and marks on the card art (capitals, digits and a little
// punctuation; lower case is drawn as capitals, anything else as a blank).
#include <string_view>

#include "engine/math/color.h"
#include "engine/render/pixel_canvas.h"

namespace game::art {

/// Width in pixels of `text` at `scale` (each glyph 5 cells plus 1 of spacing).
int PixelTextWidth(std::string_view text, int scale);
/// Draws `text` centred on `centreX` with its top at `top`; a one-cell `shadow` below right
/// when its alpha is above 0.
void DrawPixelText(engine::PixelCanvas& canvas, std::string_view text, int centreX, int top, int scale, engine::Color color,
                   engine::Color shadow = engine::Color::clear());

}  // namespace game::art
