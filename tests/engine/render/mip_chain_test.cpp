// The mipmap chain made for GL uploads: GL's level sizes, 2 x 2 means, odd sides.
#include "engine/render/mip_chain.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using engine::MipChain;

// The list holds the levels below the base picture, so level 1 here is already the halved one.
// Each side halves on its own and stops at 1 until the other gets there: 5 x 1 gives 2 x 1, then 1
// x 1.
TEST(MipChain, LevelSizesHalveRoundingDownToOnePixelAsGlCountsThem) {
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> sizes;
  };
  const Case cases[] = {
      {256, 384, {{128, 192}, {64, 96}, {32, 48}, {16, 24}, {8, 12}, {4, 6}, {2, 3}, {1, 1}}},
      {5, 1, {{2, 1}, {1, 1}}},
      {1, 4, {{1, 2}, {1, 1}}},
      {1, 1, {}},
      {0, 8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // The floor of one pixel keeps data() pointing at real bytes for the 0 x 8 case, so its empty
    // result comes from the size and not from a missing buffer.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(c.width * c.height, 1)) * 4, 7);
    const auto levels = MipChain(pixels.data(), c.width, c.height, 4);
    // This must stop the case on a mismatch, because the loop below indexes the expected sizes by
    // the level count.
    ASSERT_EQ(levels.size(), c.sizes.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(levels[i].width, c.sizes[i].first) << "level " << i + 1;
      EXPECT_EQ(levels[i].height, c.sizes[i].second) << "level " << i + 1;
      ASSERT_EQ(levels[i].pixels.size(), static_cast<std::size_t>(levels[i].width * levels[i].height * 4));
      for (std::uint8_t v : levels[i].pixels) ASSERT_EQ(v, 7) << "a flat picture stays flat, level " << i + 1;
    }
  }
}

TEST(MipChain, EachPixelIsTheRoundedMeanOfItsBlockPerChannel) {
  // 4 x 2, two channels: the left block averages to (25, 100), the right block to (1, 255).
  const std::vector<std::uint8_t> pixels = {
      10, 100, 20, 100, 0, 255, 1, 255,  // bottom row
      30, 100, 40, 100, 1, 255, 2, 255,  // top row
  };
  const auto levels = MipChain(pixels.data(), 4, 2, 2);
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].pixels, (std::vector<std::uint8_t>{25, 100, 1, 255}));
  // Level 1 is one row high, so that row counts twice; the second channel gives (2 x (100 + 255) +
  // 2) / 4 = 178.
  EXPECT_EQ(levels[1].pixels, (std::vector<std::uint8_t>{13, 178}));  // (2 x (25 + 1) + 2) / 4, ...
}

TEST(MipChain, AOnePixelWideSideAveragesWithItself) {
  const std::vector<std::uint8_t> column = {0, 100, 200, 50};  // 1 x 4, one channel
  const auto levels = MipChain(column.data(), 1, 4, 1);
  ASSERT_EQ(levels.size(), 2u);
  // The single column counts twice: (0 + 100 + 0 + 100 + 2) / 4 = 50 and (200 + 50 + 200 + 50 + 2)
  // / 4 = 125.
  EXPECT_EQ(levels[0].pixels, (std::vector<std::uint8_t>{50, 125}));
  EXPECT_EQ(levels[1].pixels, (std::vector<std::uint8_t>{88}));  // (50 + 125 + 50 + 125 + 2) / 4
}

// The size is a valid one, so the null pointer alone has to give the empty result.
TEST(MipChain, NoPixelsGiveNoLevels) { EXPECT_TRUE(MipChain(nullptr, 64, 64, 4).empty()); }
