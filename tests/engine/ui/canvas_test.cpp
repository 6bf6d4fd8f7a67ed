// The canvas scaler, screen placement, and the draw list the renderer walks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_testing::UiFixture;

// Drives a canvas through screen sizes and hierarchies and checks the numbers that come out. The
// first two tests fix how the scale factor follows the screen and how positions in canvas units
// become screen pixels. The last one builds two canvases plus a nested one, asks UISystem for the
// draw list, then changes a group and a canvas and asks again. The expected values assume a 1080 x
// 1920 reference layout, whose middle is at (540, 960) at scale 1.
TEST(Canvas, ScalesTheReferenceLayoutToTheScreen) {
  struct Case {
    int width, height;
    float match;
    float scale;
  };
  const Case cases[] = {
      {1080, 1920, 0, 1},
      {540, 960, 0, 0.5f},
      {540, 960, 1, 0.5f},
      {1080, 1080, 0, 1},        // square screen, width kept: the canvas is 1080 tall
      {1080, 1080, 1, 0.5625f},  // height kept: the canvas is 1920 wide
      {1080, 1080, 0.5f, 0.75f},
      {2160, 1920, 0.5f, std::sqrt(2.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " match " << c.match);
    UiFixture ui(c.width, c.height);
    ui.canvas->set_matchWidthOrHeight(c.match);
    // A button in the top-right corner of the reference layout.
    Button& button = ui.MakeButton("corner", {0, 0}, {100, 100});
    RectTransform& rt = *button.GetComponent<Image>()->rectTransform();
    // Anchors and pivot all sit on the corner, so the button's centre is half its size, 50 units,
    // in from both edges. At 540 x 960 the scale is 0.5 and the centre lands on (515, 935).
    rt.SetAnchors({1, 1}, {1, 1});
    rt.set_pivot({1, 1});

    const Vector2 centre = ui::ScreenCenterOf(rt);
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-5f);
    // The root is measured in canvas units, so it grows as the scale shrinks: 1080 / 0.5625 gives
    // 1920.
    EXPECT_NEAR(ui.root().rect().width, c.width / c.scale, 1e-2f);
    EXPECT_NEAR(ui.root().rect().height, c.height / c.scale, 1e-2f);
    // 50 canvas units in from both edges, scaled.
    EXPECT_NEAR(centre.x, c.width - 50 * c.scale, 1e-2f);
    EXPECT_NEAR(centre.y, c.height - 50 * c.scale, 1e-2f);
  }
}

TEST(Canvas, RefitsWhenTheScreenChanges) {
  UiFixture ui;
  RectTransform& rt = ui.Box("middle", {100, 0}, {10, 10});
  ui.w->screen = {540, 960};
  // The new screen size is taken up by the frame's UI pass, so a frame has to run before the scale
  // is read.
  ui.w.StepFrame();
  EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(rt.position().x, 270 + 50) << "the transform chain itself gives screen pixels after the pass";
  EXPECT_FLOAT_EQ(rt.position().y, 480);
}

TEST(Canvas, DrawListOrdersLayersAndCarriesGroupAlphaAndClipping) {
  UiFixture ui;
  ui.canvas->sortingOrder = 1;
  Image& panel = ui.Picture("panel", {0, 0}, {600, 600});
  Image& inside = ui.Picture("inside", {0, 0}, {100, 100}, &panel.transform());
  Image& after = ui.Picture("after", {0, 0}, {100, 100});
  ui.Picture("hidden", {0, 0}, {100, 100}).gameObject().SetActive(false);
  ui.Picture("disabled", {0, 0}, {100, 100}).set_enabled(false);

  GameObject* low = ui::CreateCanvas(ui.w.world(), "low");  // later in the hierarchy, lower order
  Image& back = ui.Picture("back", {0, 0}, {100, 100}, &low->transform());
  RectTransform& popupRoot = ui.Box("popup", {0, 0}, {200, 200}, &low->transform());
  // A nested canvas with overrideSorting sorts by its own order instead of its parent's. With 5
  // the popup is drawn after the main canvas at 1, although its parent canvas is drawn first.
  popupRoot.gameObject().AddComponent<Canvas>()->overrideSorting = true;
  popupRoot.gameObject().GetComponent<Canvas>()->sortingOrder = 5;
  Image& popup = *popupRoot.gameObject().AddComponent<Image>();

  // Groups multiply, an ignoring group starts over; a rect mask clips what is below it.
  panel.gameObject().AddComponent<CanvasGroup>()->set_alpha(0.5f);
  auto* nested = inside.gameObject().AddComponent<CanvasGroup>();
  nested->set_alpha(0.5f);
  inside.set_color({1, 1, 1, 0.8f});
  panel.gameObject().AddComponent<RectMask2D>();

  // No frame is stepped after the setup, so the list has to reflect the hierarchy as it stands at
  // the call.
  std::vector<UIDrawItem> items = UISystem::Of(ui.w.world()).BuildDrawList();
  std::vector<const Graphic*> order;
  for (const UIDrawItem& item : items) order.push_back(item.graphic);
  EXPECT_EQ(order, (std::vector<const Graphic*>{&back, &panel, &inside, &after, &popup}));
  // An assertion that stops the test, because the lines below index into the list.
  ASSERT_EQ(items.size(), 5u);
  EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
  EXPECT_FLOAT_EQ(items[2].color.a, 0.5f * 0.5f * 0.8f);
  EXPECT_FLOAT_EQ(inside.drawColor().a, items[2].color.a) << "the graphic answers alike on its own";
  EXPECT_FALSE(items[1].clipped) << "a mask clips its children, not itself";
  EXPECT_TRUE(items[2].clipped);
  // The mask's rect in screen pixels: 600 x 600 around (540, 960) starts at (240, 660).
  EXPECT_EQ(items[2].clipRect, (Rect{240, 660, 600, 600}));
  EXPECT_EQ(items[2].corners[0], (Vector3{490, 910, 0}));
  EXPECT_EQ(items[2].corners[2], (Vector3{590, 1010, 0}));

  nested->ignoreParentGroups = true;
  // The panel's 0.5 drops out and the nested group's own 0.5 stays, giving 0.4. Index 2 is still
  // the inner picture, since the order has not changed.
  EXPECT_FLOAT_EQ(UISystem::Of(ui.w.world()).BuildDrawList()[2].color.a, 0.5f * 0.8f);
  low->GetComponent<Canvas>()->set_enabled(false);
  EXPECT_EQ(UISystem::Of(ui.w.world()).BuildDrawList().size(), 3u) << "a disabled canvas hides its nested layers too";
}
