// The colour library: named colours, the numbered dictionary, random picks.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <tuple>

#include "game/util/color_library.h"

using engine::Color;
using game::ColorLibrary;

namespace {

// std::set needs an ordering, which the tuple supplies. The channels compare exactly, so two
// colours count as one only when red, green, blue and alpha all match.
auto Key(Color c) { return std::make_tuple(c.r, c.g, c.b, c.a); }

TEST(ColorLibraryTest, NamedColoursHoldTheirEightBitValues) {
  struct Case {
    Color color;
    std::uint32_t hex;
  };
  // The palette, and web colours whose values differ in other well-known tables.
  const Case cases[] = {
      {ColorLibrary::VimlaYellow, 0xFFC400}, {ColorLibrary::BestRed, 0xFF1800},
      {ColorLibrary::LightGoldenodYellow, 0xFAFAD2}, {ColorLibrary::Gray, 0x808080},
      {ColorLibrary::Green, 0x008000}, {ColorLibrary::Maroon, 0x800000},
      {ColorLibrary::Purple, 0x800080}, {ColorLibrary::DarkGray, 0xA9A9A9},
  };
  for (const Case& c : cases) {
    // The trace streams a plain integer, so a failure shows the value in decimal: 0x808080 appears
    // as 8421504.
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(c.color, Color::FromHex(c.hex));
  }
  // The loop builds its expected values with FromHex, so this line pins the scale by itself: 0xC4
  // is 196, divided by 255.
  EXPECT_FLOAT_EQ(ColorLibrary::VimlaYellow.g, 196.0f / 255.0f);
  EXPECT_EQ(ColorLibrary::Aqua, ColorLibrary::Cyan);
  EXPECT_EQ(ColorLibrary::Fuchsia, ColorLibrary::Magenta);
}

TEST(ColorLibraryTest, GetColorAtNumbersTheWebColoursThenThePaletteAndGivesWhiteOutside) {
  struct Case {
    int index;
    Color expected;
  };
  // Indexes 0 to 139 are web colours, 140 and 141 the palette, and 142 is the first one past the
  // end.
  const Case cases[] = {
      {0, Color::FromHex(0xF0F8FF)},   {7, Color::FromHex(0x000000)},   {13, Color::FromHex(0x5F9EA0)},
      {24, Color::FromHex(0xA9A9A9)},  {45, Color::FromHex(0xFF00FF)},  {50, Color::FromHex(0x808080)},
      {66, Color::FromHex(0xFAFAD2)},  {80, Color::FromHex(0x800000)},  {97, Color::FromHex(0x808000)},
      {112, Color::FromHex(0x800080)}, {122, Color::FromHex(0xC0C0C0)}, {130, Color::FromHex(0x008080)},
      {136, Color::FromHex(0xFFFFFF)}, {139, Color::FromHex(0x9ACD32)}, {140, ColorLibrary::VimlaYellow},
      {141, ColorLibrary::BestRed},    {142, Color::white()},           {1000, Color::white()},
      {-1, Color::white()},            {INT_MIN, Color::white()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(ColorLibrary::GetColorAt(c.index), c.expected);
  }
  // ASSERT stops the test here on null, because the next line dereferences the pointer. The size
  // is 140 web colours plus 2 palette colours.
  ASSERT_NE(ColorLibrary::ColorDictionary(), nullptr);
  EXPECT_EQ(ColorLibrary::ColorDictionary()->size(), 142u);
}

TEST(ColorLibraryTest, TheWebColoursAreDistinctButForTheTwoAliasPairs) {
  ColorLibrary::InitializeDictionary();
  std::set<std::tuple<float, float, float, float>> web;
  for (int i = 0; i < 140; ++i) web.insert(Key(ColorLibrary::GetColorAt(i)));
  EXPECT_EQ(web.size(), 138u);
  EXPECT_EQ(web.count(Key(ColorLibrary::VimlaYellow)), 0u);
  EXPECT_EQ(web.count(Key(ColorLibrary::BestRed)), 0u);
}

TEST(ColorLibraryTest, RandomColorDrawsEveryWebColourAndNeverThePalette) {
  engine::Random random(7);
  std::set<std::tuple<float, float, float, float>> seen;
  // If the 140 keys are equally likely, one given key is missed with chance (139/140)^20000, about
  // e^-143. The fixed seed also repeats the same draws on each run.
  for (int i = 0; i < 20000; ++i) {
    const Color c = ColorLibrary::RandomColor(random);
    ASSERT_NE(c, ColorLibrary::VimlaYellow);
    ASSERT_NE(c, ColorLibrary::BestRed);
    seen.insert(Key(c));
  }
  EXPECT_EQ(seen.size(), 138u);  // all 140 keys, Aqua/Cyan and Fuchsia/Magenta alike
  EXPECT_EQ(seen.count(Key(ColorLibrary::AliceBlue)), 1u);
  EXPECT_EQ(seen.count(Key(ColorLibrary::YellowGreen)), 1u);

  engine::Random a(42), b(42);
  // Equal seeds must give equal picks, which holds only if the choice depends on nothing but the
  // generator passed in.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(ColorLibrary::RandomColor(a), ColorLibrary::RandomColor(b));
}

}  // namespace
