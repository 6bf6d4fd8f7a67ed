/*
 * Draws short texts in a built-in 5 x 7 block font, straight onto a pixel canvas. DrawPixelText
 * measures the text to centre it, then draws it once or twice through DrawGlyphs, which looks each
 * character up and fills one square per set dot. Measuring and drawing both rely on the same
 * advance of six dots per character, so a change to one must be made in the other.
 */
#include "game/content/art/pixel_font.h"

#include <array>
#include <cctype>

namespace game::art {

using Canvas = engine::PixelCanvas;
namespace {

// One character's picture, top row first, with '#' for a filled dot. Each of the seven strings
// must hold five characters, because the drawing loop reads columns 0 to 4 without checking the
// length.
struct Glyph {
  char ch;
  std::array<const char*, 7> rows;
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'J', {"  ###", "    #", "    #", "    #", "    #", "#   #", " ### "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
    {'-', {"     ", "     ", "     ", " ### ", "     ", "     ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
};
// clang-format on

const Glyph* Find(char c) {
  // The table has capitals only, so 'b' finds 'B'. The cast to unsigned char matters because
  // toupper is undefined for negative values other than EOF, which a plain char can hold.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kGlyphs)
    if (g.ch == upper) return &g;
  // Null means no picture, as for a space; the caller draws nothing but still moves on.
  return nullptr;
}

// Each dot becomes a scale x scale square. At scale 2 the last column covers x + 8 to x + 10 and
// the next character starts at x + 12, leaving a one-dot gap.
void DrawGlyphs(Canvas& canvas, std::string_view text, int left, int top, int scale, engine::Color color) {
  int x = left;
  for (char c : text) {
    if (const Glyph* g = Find(c)) {
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g->rows[static_cast<std::size_t>(row)][col] == '#')
            canvas.Block(x + col * scale, top + row * scale, x + (col + 1) * scale, top + (row + 1) * scale, color);
    }
    // Outside the lookup, so unknown characters leave a blank cell. Text is taken byte by byte, so
    // a multi-byte UTF-8 character leaves several.
    x += 6 * scale;
  }
}

}  // namespace

// The gap after the last character isn't counted: "BASIC" at scale 2 is (5 * 6 - 1) * 2 = 58 px.
// Empty text returns early, as the formula would give a negative width.
int PixelTextWidth(std::string_view text, int scale) {
  if (text.empty()) return 0;
  return (static_cast<int>(text.size()) * 6 - 1) * scale;
}

void DrawPixelText(Canvas& canvas, std::string_view text, int centreX, int top, int scale, engine::Color color,
                   engine::Color shadow) {
  // With centreX 80 and a width of 58, drawing starts at 51. The shadow isn't part of the measured
  // width, so it doesn't shift the letters.
  const int left = centreX - PixelTextWidth(text, scale) / 2;
  // The shadow goes first so the letters cover it. Its offset grows with the scale, 1 px at scale
  // 1 and 3 px at scale 4, and a shadow with zero alpha skips the pass.
  if (shadow.a > 0) DrawGlyphs(canvas, text, left + scale / 2 + 1, top + scale / 2 + 1, scale, shadow);
  DrawGlyphs(canvas, text, left, top, scale, color);
}

}  // namespace game::art
