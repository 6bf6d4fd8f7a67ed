// Pictures painted on first use: nothing is painted (or held) before its pixels are asked for,
// the painter runs once however many threads ask at the same moment, and every way in paints it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/render/texture.h"

using engine::Texture2D;

namespace {

// A 4 x 2 picture whose bytes count up, painted by a counting painter.
std::shared_ptr<Texture2D> Counted(std::atomic<int>& runs) {
  return Texture2D::Deferred(4, 2, "counted", [&runs](std::vector<std::uint8_t>& out) {
    ++runs;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i);
  });
}

}  // namespace

TEST(DeferredTexture, PaintsOnceOnFirstUseWhicheverWayItIsAsked) {
  struct Case {
    const char* name;
    void (*use)(Texture2D&);
  };
  const Case cases[] = {
      {"pixels", [](Texture2D& t) { EXPECT_EQ(t.pixels()[5], 5); }},
      {"mutable pixels", [](Texture2D& t) { EXPECT_EQ(t.mutablePixels()[31], 31); }},
      {"get pixel", [](Texture2D& t) { EXPECT_NEAR(t.GetPixel(1, 0).r, 4 / 255.0f, 1e-6f); }},
      {"set pixel", [](Texture2D& t) {
         t.SetPixel(0, 0, engine::Color::white());
         EXPECT_EQ(t.pixels()[4], 4) << "the rest of the picture is painted, not zeroed";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<int> runs{0};
    auto texture = Counted(runs);
    EXPECT_FALSE(texture->painted());
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->name(), "counted");
    EXPECT_EQ(runs, 0) << "its size and name need no painting";
    c.use(*texture);
    c.use(*texture);
    EXPECT_TRUE(texture->painted());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(texture->pixels().size(), 4u * 2u * 4u);
  }
  // Reading outside the picture paints nothing.
  std::atomic<int> runs{0};
  auto texture = Counted(runs);
  EXPECT_EQ(texture->GetPixel(9, 9).a, 0.0f);
  EXPECT_EQ(runs, 0);
}

TEST(DeferredTexture, ThreadsAskingAtOnceShareOnePainting) {
  std::atomic<int> runs{0};
  std::atomic<bool> go{false};
  auto texture = Texture2D::Deferred(64, 64, "slow", [&runs](std::vector<std::uint8_t>& out) {
    ++runs;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // long enough for the others to arrive
    std::fill(out.begin(), out.end(), std::uint8_t{200});
  });
  std::vector<std::thread> threads;
  std::atomic<int> seenPainted{0};
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&] {
      while (!go) std::this_thread::yield();
      if (texture->pixels()[64 * 64 * 4 - 1] == 200) ++seenPainted;
    });
  go = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(seenPainted, 4) << "no thread saw the picture half painted";
}
