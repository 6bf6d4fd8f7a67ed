// Code-drawn pictures: fills, gradients, antialiased shapes, polygons and compositing.
#include <gtest/gtest.h>

#include "engine/render/texture_painter.h"

using namespace engine;

namespace {

// The tolerance is one and a half steps of an 8-bit channel, enough for rounding but not for a
// visible error.
void ExpectColor(Color actual, Color expected, float tolerance = 1.5f / 255.0f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace

TEST(TexturePainter, GradientsRunBottomToTopAndLeftToRight) {
  auto tex = TexturePainter::Create(4, 3, "sky", Color::red());
  const std::uint64_t before = tex->version();
  TexturePainter(*tex).VerticalGradient(Color::black(), Color::white());
  // A whole gradient counts as one change, not one per pixel.
  EXPECT_EQ(tex->version(), before + 1);
  ExpectColor(tex->GetPixel(2, 0), Color::black());
  // With three rows the middle one lies exactly half way, which gives gray.
  ExpectColor(tex->GetPixel(2, 1), Color::gray());
  ExpectColor(tex->GetPixel(2, 2), Color::white());
  // The gradient replaces what was there instead of blending over it. Otherwise the clear left
  // column would still show the opaque picture below.
  TexturePainter(*tex).HorizontalGradient(Color::clear(), Color::blue());
  ExpectColor(tex->GetPixel(0, 1), Color::clear());
  ExpectColor(tex->GetPixel(3, 1), Color::blue());
}

TEST(TexturePainter, ShapesCoverTheirAreaWithSoftEdges) {
  struct Case {
    const char* name;
    void (*draw)(TexturePainter&);
    float area;  // in pixels
  };
  // The areas come from geometry. The ring reaches inwards from its outer radius of 20 to 16, so
  // 400 - 256. The rounded rectangle loses (4 - pi) * 25 at its corners. The line is 50 long and 4
  // wide, and its two round ends add a full circle of radius 2.
  const Case cases[] = {
      {"circle", [](TexturePainter& p) { p.FillCircle({32, 32}, 10, Color::white()); }, 3.14159265f * 100},
      {"ring", [](TexturePainter& p) { p.Ring({32, 32}, 20, 4, Color::white()); }, 3.14159265f * (400 - 256)},
      {"rounded rect", [](TexturePainter& p) { p.FillRoundedRect({10, 20, 40, 20}, 5, Color::white()); },
       40 * 20 - (4 - 3.14159265f) * 25},
      {"line", [](TexturePainter& p) { p.Line({10, 10}, {50, 40}, 4, Color::white()); }, 50 * 4 + 3.14159265f * 4},
      {"ellipse", [](TexturePainter& p) { p.FillEllipse({32, 32}, {20, 8}, Color::white()); }, 3.14159265f * 160},
      {"triangle", [](TexturePainter& p) { p.FillPolygon({{8, 8}, {56, 8}, {8, 40}}, Color::white()); }, 48 * 32 / 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh, transparent texture for each case keeps the alpha of one shape out of the next
    // one's sum.
    Texture2D tex(64, 64);
    TexturePainter painter(tex);
    c.draw(painter);
    float covered = 0;
    bool soft = false;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const float a = tex.GetPixel(x, y).a;
        // A half covered edge pixel adds 0.5, so the sum of the alphas approximates the area more
        // closely than counting pixels would.
        covered += a;
        soft = soft || (a > 0.05f && a < 0.95f);
      }
    EXPECT_NEAR(covered, c.area, c.area * 0.02f);
    EXPECT_TRUE(soft) << "edges are antialiased";
  }
  // Centres are fully covered, far points untouched.
  Texture2D tex(64, 64);
  TexturePainter(tex).FillCircle({32, 32}, 10, Color::green()).Ring({32, 32}, 30, 2, Color::blue());
  ExpectColor(tex.GetPixel(32, 32), Color::green());
  // The ring covers distances 28 to 30 from the centre, so 29 lies inside it. The next check at 20
  // falls in the gap between the ring and the circle of radius 10.
  ExpectColor(tex.GetPixel(32, 32 + 29), Color::blue());
  ExpectColor(tex.GetPixel(32, 32 + 20), Color::clear());
}

TEST(TexturePainter, CompositesWithStraightAlphaAndClipsAtTheEdges) {
  Texture2D base(8, 8);
  TexturePainter painter(base);
  painter.Fill(Color::blue()).FillRect({0, 0, 8, 8}, Color(1, 0, 0, 0.5f));
  // Half red over opaque blue leaves half of each, and the result stays opaque.
  ExpectColor(base.GetPixel(3, 3), {0.5f, 0, 0.5f, 1});
  Texture2D glass(8, 8);
  TexturePainter(glass).FillRect({0, 0, 8, 8}, Color(1, 1, 1, 0.5f)).FillRect({0, 0, 8, 8}, Color(1, 1, 1, 0.5f));
  // The second layer covers half of what the first left open: 0.5 + 0.5 * 0.5 = 0.75. The colour
  // stays pure white because it is not darkened by its own alpha.
  ExpectColor(glass.GetPixel(1, 1), {1, 1, 1, 0.75f});

  // A sticker pasted half outside the picture: the inside part lands, nothing else changes.
  Texture2D sticker(4, 4);
  TexturePainter(sticker).Fill(Color::yellow());
  // At (6, -2) the 4 x 4 sticker covers x 6 to 9 and y -2 to 1, so only the pixels with x 6 to 7
  // and y 0 to 1 are inside. The checks at x = 5 and y = 2 lie just beyond that patch.
  painter.Blit(sticker, 6, -2, Color(1, 1, 1, 1));
  ExpectColor(base.GetPixel(7, 0), Color::yellow());
  ExpectColor(base.GetPixel(7, 1), Color::yellow());
  ExpectColor(base.GetPixel(5, 0), {0.5f, 0, 0.5f, 1});
  ExpectColor(base.GetPixel(7, 2), {0.5f, 0, 0.5f, 1});

  // Scaled up 2x with a tint; a 2 x 2 checker keeps its corners.
  Texture2D checker(2, 2);
  checker.SetPixel(0, 0, Color::white());
  checker.SetPixel(1, 1, Color::white());
  checker.SetPixel(1, 0, Color::black());
  checker.SetPixel(0, 1, Color::black());
  Texture2D big(4, 4);
  // The tint multiplies the source: white turns red and black stays black. Both colours are needed
  // to tell this from a plain fill.
  TexturePainter(big).BlitScaled(checker, {0, 0, 4, 4}, Color::red());
  ExpectColor(big.GetPixel(0, 0), Color::red());
  ExpectColor(big.GetPixel(3, 0), Color::black());
  ExpectColor(big.GetPixel(3, 3), Color::red());
}

TEST(TexturePainter, SameCallsGiveTheSameBytes) {
  auto draw = [] {
    auto tex = TexturePainter::Create(48, 48, "card", Color::white());
    TexturePainter(*tex)
        .VerticalGradient({0.9f, 0.8f, 0.3f}, {0.3f, 0.6f, 1.0f})
        .FillPolygon({{24, 44}, {29, 30}, {44, 30}, {32, 21}, {36, 6}, {24, 15}, {12, 6}, {16, 21}, {4, 30}, {19, 30}},
                     Color(1, 1, 1, 0.8f))
        .Line({2, 2}, {46, 40}, 1.5f, Color::black());
    return tex->pixels();
  };
  // The two pictures are drawn from scratch and compared without tolerance, so even a rounding
  // difference at a soft edge would fail.
  EXPECT_EQ(draw(), draw());
}
