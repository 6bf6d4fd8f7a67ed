#pragma once
// Named colours: the game's own palette and the 140 named web colours (each channel the 8-bit
// web value / 255, alpha 1), plus a numbered dictionary for picking one by index or at random.
// Main thread only: the dictionary is built lazily without locking.
#include <map>

#include "engine/core/random.h"
#include "engine/math/color.h"

namespace game {

namespace detail {
constexpr engine::Color Rgb8(int r, int g, int b) {
  return engine::Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f);
}
}  // namespace detail

class ColorLibrary {
 public:
  // The game's palette.
  static constexpr engine::Color VimlaYellow = detail::Rgb8(255, 196, 0);  // FFC400
  static constexpr engine::Color BestRed = detail::Rgb8(255, 24, 0);       // FF1800

  // The named web colours. LightGoldenodYellow is light goldenrod yellow.
  static constexpr engine::Color AliceBlue = detail::Rgb8(240, 248, 255);  // F0F8FF
  static constexpr engine::Color AntiqueWhite = detail::Rgb8(250, 235, 215);  // FAEBD7
  static constexpr engine::Color Aqua = detail::Rgb8(0, 255, 255);  // 00FFFF
  static constexpr engine::Color Aquamarine = detail::Rgb8(127, 255, 212);  // 7FFFD4
  static constexpr engine::Color Azure = detail::Rgb8(240, 255, 255);  // F0FFFF
  static constexpr engine::Color Beige = detail::Rgb8(245, 245, 220);  // F5F5DC
  static constexpr engine::Color Bisque = detail::Rgb8(255, 228, 196);  // FFE4C4
  static constexpr engine::Color Black = detail::Rgb8(0, 0, 0);  // 000000
  static constexpr engine::Color BlanchedAlmond = detail::Rgb8(255, 235, 205);  // FFEBCD
  static constexpr engine::Color Blue = detail::Rgb8(0, 0, 255);  // 0000FF
  static constexpr engine::Color BlueViolet = detail::Rgb8(138, 43, 226);  // 8A2BE2
  static constexpr engine::Color Brown = detail::Rgb8(165, 42, 42);  // A52A2A
  static constexpr engine::Color Burlywood = detail::Rgb8(222, 184, 135);  // DEB887
  static constexpr engine::Color CadetBlue = detail::Rgb8(95, 158, 160);  // 5F9EA0
  static constexpr engine::Color Chartreuse = detail::Rgb8(127, 255, 0);  // 7FFF00
  static constexpr engine::Color Chocolate = detail::Rgb8(210, 105, 30);  // D2691E
  static constexpr engine::Color Coral = detail::Rgb8(255, 127, 80);  // FF7F50
  static constexpr engine::Color CornflowerBlue = detail::Rgb8(100, 149, 237);  // 6495ED
  static constexpr engine::Color Cornsilk = detail::Rgb8(255, 248, 220);  // FFF8DC
  static constexpr engine::Color Crimson = detail::Rgb8(220, 20, 60);  // DC143C
  static constexpr engine::Color Cyan = detail::Rgb8(0, 255, 255);  // 00FFFF
  static constexpr engine::Color DarkBlue = detail::Rgb8(0, 0, 139);  // 00008B
  static constexpr engine::Color DarkCyan = detail::Rgb8(0, 139, 139);  // 008B8B
  static constexpr engine::Color DarkGoldenrod = detail::Rgb8(184, 134, 11);  // B8860B
  static constexpr engine::Color DarkGray = detail::Rgb8(169, 169, 169);  // A9A9A9
  static constexpr engine::Color DarkGreen = detail::Rgb8(0, 100, 0);  // 006400
  static constexpr engine::Color DarkKhaki = detail::Rgb8(189, 183, 107);  // BDB76B
  static constexpr engine::Color DarkMagenta = detail::Rgb8(139, 0, 139);  // 8B008B
  static constexpr engine::Color DarkOliveGreen = detail::Rgb8(85, 107, 47);  // 556B2F
  static constexpr engine::Color DarkOrange = detail::Rgb8(255, 140, 0);  // FF8C00
  static constexpr engine::Color DarkOrchid = detail::Rgb8(153, 50, 204);  // 9932CC
  static constexpr engine::Color DarkRed = detail::Rgb8(139, 0, 0);  // 8B0000
  static constexpr engine::Color DarkSalmon = detail::Rgb8(233, 150, 122);  // E9967A
  static constexpr engine::Color DarkSeaGreen = detail::Rgb8(143, 188, 143);  // 8FBC8F
  static constexpr engine::Color DarkSlateBlue = detail::Rgb8(72, 61, 139);  // 483D8B
  static constexpr engine::Color DarkSlateGray = detail::Rgb8(47, 79, 79);  // 2F4F4F
  static constexpr engine::Color DarkTurquoise = detail::Rgb8(0, 206, 209);  // 00CED1
  static constexpr engine::Color DarkViolet = detail::Rgb8(148, 0, 211);  // 9400D3
  static constexpr engine::Color DeepPink = detail::Rgb8(255, 20, 147);  // FF1493
  static constexpr engine::Color DeepSkyBlue = detail::Rgb8(0, 191, 255);  // 00BFFF
  static constexpr engine::Color DimGray = detail::Rgb8(105, 105, 105);  // 696969
  static constexpr engine::Color DodgerBlue = detail::Rgb8(30, 144, 255);  // 1E90FF
  static constexpr engine::Color FireBrick = detail::Rgb8(178, 34, 34);  // B22222
  static constexpr engine::Color FloralWhite = detail::Rgb8(255, 250, 240);  // FFFAF0
  static constexpr engine::Color ForestGreen = detail::Rgb8(34, 139, 34);  // 228B22
  static constexpr engine::Color Fuchsia = detail::Rgb8(255, 0, 255);  // FF00FF
  static constexpr engine::Color Gainsboro = detail::Rgb8(220, 220, 220);  // DCDCDC
  static constexpr engine::Color GhostWhite = detail::Rgb8(248, 248, 255);  // F8F8FF
  static constexpr engine::Color Gold = detail::Rgb8(255, 215, 0);  // FFD700
  static constexpr engine::Color Goldenrod = detail::Rgb8(218, 165, 32);  // DAA520
  static constexpr engine::Color Gray = detail::Rgb8(128, 128, 128);  // 808080
  static constexpr engine::Color Green = detail::Rgb8(0, 128, 0);  // 008000
  static constexpr engine::Color GreenYellow = detail::Rgb8(173, 255, 47);  // ADFF2F
  static constexpr engine::Color Honeydew = detail::Rgb8(240, 255, 240);  // F0FFF0
  static constexpr engine::Color HotPink = detail::Rgb8(255, 105, 180);  // FF69B4
  static constexpr engine::Color IndianRed = detail::Rgb8(205, 92, 92);  // CD5C5C
  static constexpr engine::Color Indigo = detail::Rgb8(75, 0, 130);  // 4B0082
  static constexpr engine::Color Ivory = detail::Rgb8(255, 255, 240);  // FFFFF0
  static constexpr engine::Color Khaki = detail::Rgb8(240, 230, 140);  // F0E68C
  static constexpr engine::Color Lavender = detail::Rgb8(230, 230, 250);  // E6E6FA
  static constexpr engine::Color Lavenderblush = detail::Rgb8(255, 240, 245);  // FFF0F5
  static constexpr engine::Color LawnGreen = detail::Rgb8(124, 252, 0);  // 7CFC00
  static constexpr engine::Color LemonChiffon = detail::Rgb8(255, 250, 205);  // FFFACD
  static constexpr engine::Color LightBlue = detail::Rgb8(173, 216, 230);  // ADD8E6
  static constexpr engine::Color LightCoral = detail::Rgb8(240, 128, 128);  // F08080
  static constexpr engine::Color LightCyan = detail::Rgb8(224, 255, 255);  // E0FFFF
  static constexpr engine::Color LightGoldenodYellow = detail::Rgb8(250, 250, 210);  // FAFAD2
  static constexpr engine::Color LightGray = detail::Rgb8(211, 211, 211);  // D3D3D3
  static constexpr engine::Color LightGreen = detail::Rgb8(144, 238, 144);  // 90EE90
  static constexpr engine::Color LightPink = detail::Rgb8(255, 182, 193);  // FFB6C1
  static constexpr engine::Color LightSalmon = detail::Rgb8(255, 160, 122);  // FFA07A
  static constexpr engine::Color LightSeaGreen = detail::Rgb8(32, 178, 170);  // 20B2AA
  static constexpr engine::Color LightSkyBlue = detail::Rgb8(135, 206, 250);  // 87CEFA
  static constexpr engine::Color LightSlateGray = detail::Rgb8(119, 136, 153);  // 778899
  static constexpr engine::Color LightSteelBlue = detail::Rgb8(176, 196, 222);  // B0C4DE
  static constexpr engine::Color LightYellow = detail::Rgb8(255, 255, 224);  // FFFFE0
  static constexpr engine::Color Lime = detail::Rgb8(0, 255, 0);  // 00FF00
  static constexpr engine::Color LimeGreen = detail::Rgb8(50, 205, 50);  // 32CD32
  static constexpr engine::Color Linen = detail::Rgb8(250, 240, 230);  // FAF0E6
  static constexpr engine::Color Magenta = detail::Rgb8(255, 0, 255);  // FF00FF
  static constexpr engine::Color Maroon = detail::Rgb8(128, 0, 0);  // 800000
  static constexpr engine::Color MediumAquamarine = detail::Rgb8(102, 205, 170);  // 66CDAA
  static constexpr engine::Color MediumBlue = detail::Rgb8(0, 0, 205);  // 0000CD
  static constexpr engine::Color MediumOrchid = detail::Rgb8(186, 85, 211);  // BA55D3
  static constexpr engine::Color MediumPurple = detail::Rgb8(147, 112, 219);  // 9370DB
  static constexpr engine::Color MediumSeaGreen = detail::Rgb8(60, 179, 113);  // 3CB371
  static constexpr engine::Color MediumSlateBlue = detail::Rgb8(123, 104, 238);  // 7B68EE
  static constexpr engine::Color MediumSpringGreen = detail::Rgb8(0, 250, 154);  // 00FA9A
  static constexpr engine::Color MediumTurquoise = detail::Rgb8(72, 209, 204);  // 48D1CC
  static constexpr engine::Color MediumVioletRed = detail::Rgb8(199, 21, 133);  // C71585
  static constexpr engine::Color MidnightBlue = detail::Rgb8(25, 25, 112);  // 191970
  static constexpr engine::Color Mintcream = detail::Rgb8(245, 255, 250);  // F5FFFA
  static constexpr engine::Color MistyRose = detail::Rgb8(255, 228, 225);  // FFE4E1
  static constexpr engine::Color Moccasin = detail::Rgb8(255, 228, 181);  // FFE4B5
  static constexpr engine::Color NavajoWhite = detail::Rgb8(255, 222, 173);  // FFDEAD
  static constexpr engine::Color Navy = detail::Rgb8(0, 0, 128);  // 000080
  static constexpr engine::Color OldLace = detail::Rgb8(253, 245, 230);  // FDF5E6
  static constexpr engine::Color Olive = detail::Rgb8(128, 128, 0);  // 808000
  static constexpr engine::Color Olivedrab = detail::Rgb8(107, 142, 35);  // 6B8E23
  static constexpr engine::Color Orange = detail::Rgb8(255, 165, 0);  // FFA500
  static constexpr engine::Color Orangered = detail::Rgb8(255, 69, 0);  // FF4500
  static constexpr engine::Color Orchid = detail::Rgb8(218, 112, 214);  // DA70D6
  static constexpr engine::Color PaleGoldenrod = detail::Rgb8(238, 232, 170);  // EEE8AA
  static constexpr engine::Color PaleGreen = detail::Rgb8(152, 251, 152);  // 98FB98
  static constexpr engine::Color PaleTurquoise = detail::Rgb8(175, 238, 238);  // AFEEEE
  static constexpr engine::Color PaleVioletred = detail::Rgb8(219, 112, 147);  // DB7093
  static constexpr engine::Color PapayaWhip = detail::Rgb8(255, 239, 213);  // FFEFD5
  static constexpr engine::Color PeachPuff = detail::Rgb8(255, 218, 185);  // FFDAB9
  static constexpr engine::Color Peru = detail::Rgb8(205, 133, 63);  // CD853F
  static constexpr engine::Color Pink = detail::Rgb8(255, 192, 203);  // FFC0CB
  static constexpr engine::Color Plum = detail::Rgb8(221, 160, 221);  // DDA0DD
  static constexpr engine::Color PowderBlue = detail::Rgb8(176, 224, 230);  // B0E0E6
  static constexpr engine::Color Purple = detail::Rgb8(128, 0, 128);  // 800080
  static constexpr engine::Color Red = detail::Rgb8(255, 0, 0);  // FF0000
  static constexpr engine::Color RosyBrown = detail::Rgb8(188, 143, 143);  // BC8F8F
  static constexpr engine::Color RoyalBlue = detail::Rgb8(65, 105, 225);  // 4169E1
  static constexpr engine::Color SaddleBrown = detail::Rgb8(139, 69, 19);  // 8B4513
  static constexpr engine::Color Salmon = detail::Rgb8(250, 128, 114);  // FA8072
  static constexpr engine::Color SandyBrown = detail::Rgb8(244, 164, 96);  // F4A460
  static constexpr engine::Color SeaGreen = detail::Rgb8(46, 139, 87);  // 2E8B57
  static constexpr engine::Color Seashell = detail::Rgb8(255, 245, 238);  // FFF5EE
  static constexpr engine::Color Sienna = detail::Rgb8(160, 82, 45);  // A0522D
  static constexpr engine::Color Silver = detail::Rgb8(192, 192, 192);  // C0C0C0
  static constexpr engine::Color SkyBlue = detail::Rgb8(135, 206, 235);  // 87CEEB
  static constexpr engine::Color SlateBlue = detail::Rgb8(106, 90, 205);  // 6A5ACD
  static constexpr engine::Color SlateGray = detail::Rgb8(112, 128, 144);  // 708090
  static constexpr engine::Color Snow = detail::Rgb8(255, 250, 250);  // FFFAFA
  static constexpr engine::Color SpringGreen = detail::Rgb8(0, 255, 127);  // 00FF7F
  static constexpr engine::Color SteelBlue = detail::Rgb8(70, 130, 180);  // 4682B4
  static constexpr engine::Color Tan = detail::Rgb8(210, 180, 140);  // D2B48C
  static constexpr engine::Color Teal = detail::Rgb8(0, 128, 128);  // 008080
  static constexpr engine::Color Thistle = detail::Rgb8(216, 191, 216);  // D8BFD8
  static constexpr engine::Color Tomato = detail::Rgb8(255, 99, 71);  // FF6347
  static constexpr engine::Color Turquoise = detail::Rgb8(64, 224, 208);  // 40E0D0
  static constexpr engine::Color Violet = detail::Rgb8(238, 130, 238);  // EE82EE
  static constexpr engine::Color Wheat = detail::Rgb8(245, 222, 179);  // F5DEB3
  static constexpr engine::Color White = detail::Rgb8(255, 255, 255);  // FFFFFF
  static constexpr engine::Color WhiteSmoke = detail::Rgb8(245, 245, 245);  // F5F5F5
  static constexpr engine::Color Yellow = detail::Rgb8(255, 255, 0);  // FFFF00
  static constexpr engine::Color YellowGreen = detail::Rgb8(154, 205, 50);  // 9ACD32

  /// Entries in the dictionary: the 140 web colours (keys 0..139, in the order above), then
  /// VimlaYellow (140) and BestRed (141).
  static constexpr int kColorCount = 142;
  /// How many of them RandomColor draws from: the web colours only.
  static constexpr int kWebColorCount = 140;

  /// The numbered colours, or null until the dictionary has been built.
  static const std::map<int, engine::Color>* ColorDictionary();
  /// Builds the dictionary afresh from the 142 colours.
  static void InitializeDictionary();
  /// The colour numbered `index` (building the dictionary first if needed), or opaque white for
  /// an index without an entry.
  static engine::Color GetColorAt(int index);
  /// A web colour drawn uniformly from keys 0..139; the palette colours are never drawn.
  static engine::Color RandomColor(engine::Random& random);
};

}  // namespace game
