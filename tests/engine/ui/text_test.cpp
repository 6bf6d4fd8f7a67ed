// Text extents (the built-in estimate) and best fit.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_testing::UiFixture;

TEST(Text, EstimateWrapsByWordsAndCountsWideCharactersAsSquares) {
  struct Case {
    const char* text;
    float wrap;
    Vector2 extent;
  };
  // Font size 10: Latin 5 wide, Hangul 10 wide, lines 10 tall.
  const Case cases[] = {
      {"aaaa bbbb", 0, {45, 10}},
      {"aaaa bbbb", 30, {20, 20}},
      {"aaaaaaaa", 30, {30, 20}},  // a word wider than the line breaks between characters
      {"one\ntwo", 0, {15, 20}},
      {"\xEB\x93\x9C\xEB\x9E\x98\xEA\xB7\xB8", 0, {30, 10}},
      {"", 0, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Text::EstimateExtent(c.text, 10, 1, c.wrap), c.extent) << c.text;
}

TEST(Text, BestFitPicksTheLargestSizeThatFits) {
  UiFixture ui;
  Text& label = *ui.Box("title", {0, 0}, {100, 20}).gameObject().AddComponent<Text>();
  label.set_text("hello world");
  EXPECT_EQ(label.resolvedFontSize(), 14) << "without best fit, the font size";
  label.resizeTextForBestFit = true;
  // At 18 the line is 99 wide; at 19 it wraps and two lines no longer fit in 20.
  EXPECT_EQ(label.resolvedFontSize(), 18);
  label.set_fontSize(0);
  EXPECT_EQ(label.fontSize(), 14);
  EXPECT_TRUE(ui.w.log().ContainsFragment("font size 0 is refused"));
}
