// Image fills (gauges, radial timers), their shapes for the renderer, and preserved aspect.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_testing::UiFixture;

// Checks the numbers an Image keeps and the geometry it hands to the renderer. Fill amounts and
// origins go through setters that clamp, refuse or reset them, and BuildShape then turns the
// accepted state into local positions and matching texture coordinates. The valid origins depend
// on the fill method, so the method has to be set before the origin.
TEST(Image, FillAmountClampsAndBadOriginsAreRefused) {
  UiFixture ui;
  Image& gauge = ui.Picture("gauge", {0, 0}, {200, 100});
  // NaN gets its own entry because comparisons with it are false, so a plain min/max clamp could
  // let it through.
  const std::pair<float, float> amounts[] = {
      {-0.5f, 0}, {0.25f, 0.25f}, {1.5f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (auto [given, kept] : amounts) {
    gauge.set_fillAmount(given);
    EXPECT_FLOAT_EQ(gauge.fillAmount(), kept) << "given " << given;
  }

  gauge.set_fillOrigin(Image::OriginHorizontal::Right);
  // Refused rather than clamped: the origin stays at Right, which is 1, and a message is logged.
  gauge.set_fillOrigin(2);  // horizontal fills have two origins
  EXPECT_EQ(gauge.fillOrigin(), 1);
  EXPECT_TRUE(ui.w.log().ContainsFragment("fill origin 2 is out of range 0..1"));
  gauge.set_fillMethod(Image::FillMethod::Radial360);
  gauge.set_fillOrigin(Image::Origin360::Left);
  gauge.set_fillMethod(Image::FillMethod::Vertical);
  EXPECT_EQ(gauge.fillOrigin(), 0) << "an origin the new method lacks goes back to the first one";
}

TEST(Image, FilledShapesCoverTheFilledPart) {
  UiFixture ui;
  Image& image = ui.Picture("fill", {0, 0}, {200, 100});  // local rect x -100..100, y -50..50
  image.type = Image::Type::Filled;
  std::vector<Vector2> positions, coords;

  image.set_fillOrigin(Image::OriginHorizontal::Right);
  image.set_fillAmount(0.25f);
  image.BuildShape(positions, coords);
  // A quarter of the width of 200 is 50, so the strip runs from x 50 to the right edge at 100. Its
  // texture coordinates cover the same last quarter, so the sprite is cut and not squeezed.
  EXPECT_EQ(positions, (std::vector<Vector2>{{50, -50}, {50, 50}, {100, 50}, {100, -50}}));
  EXPECT_EQ(coords, (std::vector<Vector2>{{0.75f, 0}, {0.75f, 1}, {1, 1}, {1, 0}}));

  struct Radial {
    Image::Origin360 origin;
    bool clockwise;
    float amount;
    std::vector<Vector2> coords;  // fan: centre, start, corners passed, end
  };
  // Angles are measured in the unit square of texture coordinates, not in the 200 x 100 rect. That
  // is why an eighth of a turn from the top ends exactly on the corner (1, 1), which then appears
  // once, as the end point.
  const Radial radials[] = {
      {Image::Origin360::Bottom, true, 0.5f, {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
      {Image::Origin360::Right, false, 0.25f, {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0.5f, 1}}},
      {Image::Origin360::Top, true, 0.125f, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}}},
  };
  image.set_fillMethod(Image::FillMethod::Radial360);
  for (const Radial& r : radials) {
    image.set_fillOrigin(r.origin);
    image.fillClockwise = r.clockwise;
    image.set_fillAmount(r.amount);
    image.BuildShape(positions, coords);
    ASSERT_EQ(coords.size(), r.coords.size()) << "origin " << static_cast<int>(r.origin);
    for (std::size_t i = 0; i < coords.size(); ++i) {
      EXPECT_NEAR(coords[i].x, r.coords[i].x, 1e-5f) << i;
      EXPECT_NEAR(coords[i].y, r.coords[i].y, 1e-5f) << i;
    }
  }

  image.set_fillAmount(0);
  // Both vectors still hold the last fan, so BuildShape has to clear them even when there is
  // nothing to draw.
  image.BuildShape(positions, coords);
  EXPECT_TRUE(positions.empty()) << "an empty gauge draws nothing";
}

TEST(Image, PreserveAspectFitsTheSpriteAndNativeSizeUsesItsPixels) {
  UiFixture ui;
  Image& image = ui.Picture("card", {0, 0}, {200, 200});
  image.sprite = Sprite::Create(std::make_shared<Texture2D>(100, 50, "wide"));
  image.preserveAspect = true;
  // A 2:1 sprite in a 200 x 200 box is limited by the width: 200 wide, 100 tall, centred. The
  // object's own rect is left alone until SetNativeSize changes it.
  EXPECT_EQ(image.drawRect(), (Rect{-100, -50, 200, 100}));
  image.SetNativeSize();
  EXPECT_EQ(image.rectTransform()->sizeDelta(), (Vector2{100, 50}));
}
