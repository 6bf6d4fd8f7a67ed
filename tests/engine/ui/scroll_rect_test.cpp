// Scrolling a list by dragging: clamped movement, normalized position, clipping and gliding.
#include <gtest/gtest.h>

#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_testing::UiFixture;

namespace {

// A 500 x 500 view in the middle of the screen (y 710..1210) over a 1500 tall content whose top
// starts at the view's top, so 1000 units of it are hidden.
struct ScrollRig {
  UiFixture ui;
  ScrollRect* scroll;
  RectTransform* content;
  ScrollRig() {
    Image& view = ui.Picture("view", {0, 0}, {500, 500});
    view.gameObject().AddComponent<RectMask2D>();
    scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Without gliding, the content rests exactly where a drag leaves it. The glide test turns this
    // on again.
    scroll->inertia = false;
    content = &ui.Box("content", {0, 0}, {0, 1500}, &view.transform());
    // The anchors span the view's width, so a sizeDelta.x of 0 means as wide as the view. With
    // anchor and pivot both at the top, anchoredPosition.y is the distance scrolled: 0 at the top,
    // 1000 at the bottom.
    content->SetAnchors({0, 1}, {1, 1});
    content->set_pivot({0.5f, 1});
    scroll->content = content;
  }
  Button& ItemAt(float fromTop) {
    Button& b = ui.MakeButton("item", {0, -fromTop}, {400, 100}, content);
    // Anchored to the content's top, so the offset of -fromTop puts the item's centre that far
    // below it, and the item moves along as the content scrolls.
    ui::RectOf(&b.gameObject())->SetAnchors({0.5f, 1}, {0.5f, 1});
    return b;
  }
};

}  // namespace

TEST(ScrollRect, DragScrollsWithinTheContentAndKeepsTheNormalizedPosition) {
  ScrollRig rig;
  UiFixture& ui = rig.ui;
  EXPECT_FLOAT_EQ(rig.scroll->verticalNormalizedPosition(), 1) << "showing the top";
  std::vector<Vector2> changes;
  rig.scroll->onValueChanged.AddListener([&changes](Vector2 p) { changes.push_back(p); });

  // The 80 sideways are dropped because horizontal is off. 200 of the 1000 hidden units gives 1 -
  // 0.2 = 0.8.
  ui.w.Drag(ui.centre(), ui.centre() + Vector2{80, 200}, 4);
  EXPECT_EQ(rig.content->anchoredPosition(), (Vector2{0, 200})) << "follows the finger, vertically only";
  EXPECT_FLOAT_EQ(rig.scroll->verticalNormalizedPosition(), 0.8f);
  ASSERT_FALSE(changes.empty());
  EXPECT_FLOAT_EQ(changes.back().y, 0.8f);

  // From 200, a drag of 500 down would reach -300; it is held at 0. The next drag overshoots the
  // other end in the same way.
  ui.w.Drag(ui.centre(), ui.centre() - Vector2{0, 500}, 4);
  EXPECT_EQ(rig.content->anchoredPosition().y, 0) << "stops at the top";
  ui.w.Drag(ui.centre(), ui.centre() + Vector2{0, 3000}, 4);
  EXPECT_EQ(rig.content->anchoredPosition().y, 1000) << "stops at the bottom";
  EXPECT_FLOAT_EQ(rig.scroll->verticalNormalizedPosition(), 0);

  rig.scroll->set_verticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(rig.content->anchoredPosition().y, 500);
}

TEST(ScrollRect, ItemsOutsideTheViewAreClippedFromClicks) {
  ScrollRig rig;
  UiFixture& ui = rig.ui;
  int clicks = 0;
  Button& item = rig.ItemAt(600);  // centre 600 below the view's top: y 610, under the view
  item.onClick.AddListener([&clicks] { ++clicks; });
  // The item spans y 560..660, wholly below the view's lower edge at 710, so a click on its centre
  // must not reach it.
  ui.w.Click({540, 610});
  EXPECT_EQ(clicks, 0);
  rig.scroll->set_verticalNormalizedPosition(0.8f);  // 200 up: the item is at 810, inside
  ui.w.Click({540, 810});
  EXPECT_EQ(clicks, 1);
}

TEST(ScrollRect, ReleasedWithSpeedItGlidesAndStopsAtTheEnd) {
  ScrollRig rig;
  UiFixture& ui = rig.ui;
  rig.scroll->inertia = true;
  // Few steps make a fast drag, which leaves speed at the release.
  ui.w.Drag(ui.centre(), ui.centre() + Vector2{0, 200}, 2);
  const float released = rig.content->anchoredPosition().y;
  EXPECT_GT(rig.scroll->velocity().y, 0);
  ui.w.StepFrame();
  EXPECT_GT(rig.content->anchoredPosition().y, released);
  // Long enough to cover what is left of the 1000 units; at the end the speed must be cleared too,
  // not just the position held.
  ui.w.StepSeconds(5);
  EXPECT_NEAR(rig.content->anchoredPosition().y, 1000, 1e-3f);
  EXPECT_EQ(rig.scroll->velocity(), (Vector2{0, 0}));
}
