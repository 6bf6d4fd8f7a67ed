// Anchor, pivot and offset maths of RectTransform, and how it keeps localPosition in step.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using testing_support::HeadlessWorld;
using ui_testing::UiFixture;

namespace {

// The parent of the cases: a 400 x 200 root rect with its pivot in the middle, so its local
// space (and world space) spans x -200..200, y -100..100.
struct Parent {
  HeadlessWorld w;
  RectTransform* rect;
  Parent() {
    rect = ui::RectOf(ui::CreateUIObject(w.world(), "parent"));
    rect->set_sizeDelta({400, 200});
  }
  // Adds a new child on each call, so a test takes the reference once and keeps using it.
  RectTransform& Child() { return *ui::RectOf(ui::CreateUIObject(w.world(), "child", rect)); }
};

// The tolerance absorbs float rounding in the anchor sums. The label tells which check failed,
// because every caller reports from these same two lines.
void ExpectVec(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Hand-computed in the parent's space.
  Vector2 cornerMin, cornerMax, pivotAt;
};

}  // namespace

// Size is the anchor span plus sizeDelta, and anchoredPosition runs from the anchor reference
// point to the pivot. For the right column the span is 0 x 200, so the size is 80 x 180. The pivot
// sits at x 200 - 40 = 160, the left edge at 160 - 0.25 * 80 = 140 and the right edge at 220.
TEST(RectTransform, PointAndStretchAnchorsGiveHandComputedRects) {
  const AnchorCase cases[] = {
      {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-40, -5}, {60, 45}, {10, 20}},
      {"bottom-left point, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {30, 40}, {-195, -94}, {-165, -54},
       {-195, -94}},
      {"top-right point, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {140, 40}, {190, 90},
       {190, 90}},
      {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {-190, -80}, {170, 60},
       {-10, -10}},
      {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-20, 30}, {-190, 65}, {190, 95}, {0, 95}},
      {"right column, off-centre pivot", {1, 0}, {1, 1}, {0.25f, 0.5f}, {-40, 0}, {80, -20}, {140, -90}, {220, 90},
       {160, 0}},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so no anchors or sizes carry over from the one before.
    Parent p;
    RectTransform& rt = p.Child();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.set_pivot(c.pivot);
    rt.set_sizeDelta(c.sizeDelta);
    rt.set_anchoredPosition(c.anchoredPosition);

    // Corner 0 is the bottom-left and corner 2 the top-right. World values can be compared with
    // the parent-space numbers because the parent's pivot is at the origin.
    auto corners = rt.GetWorldCorners();
    ExpectVec({corners[0].x, corners[0].y}, c.cornerMin, "bottom-left corner");
    ExpectVec({corners[2].x, corners[2].y}, c.cornerMax, "top-right corner");
    ExpectVec({rt.localPosition().x, rt.localPosition().y}, c.pivotAt, "localPosition is the pivot");
    const Rect r = rt.rect();
    ExpectVec({r.width, r.height}, c.cornerMax - c.cornerMin, "size");
    // The lower corner lies pivot * size before the pivot: -0.25 * 80 = -20 in x for the right
    // column.
    ExpectVec({r.x, r.y}, {-c.pivot.x * r.width, -c.pivot.y * r.height}, "rect is relative to the pivot");
  }
}

TEST(RectTransform, OffsetsEdgesAndSizesEditTheSameRect) {
  Parent p;
  RectTransform& rt = p.Child();
  rt.FillParent();
  rt.set_offsetMin({10, 20});
  rt.set_offsetMax({-30, -40});
  // The full-stretch case above, reached through the offsets.
  ExpectVec(rt.sizeDelta(), {-40, -60}, "sizeDelta");
  // With a centred pivot this is the midpoint of the two offsets: (10 - 30) / 2 and (20 - 40) / 2.
  ExpectVec(rt.anchoredPosition(), {-10, -10}, "anchoredPosition");
  ExpectVec(rt.offsetMin(), {10, 20}, "offsetMin round trip");
  ExpectVec(rt.offsetMax(), {-30, -40}, "offsetMax round trip");

  rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(rt.rect().width, 100);
  // 100 wanted minus the 400 the anchors span.
  EXPECT_FLOAT_EQ(rt.sizeDelta().x, -300) << "anchors still stretch: the size is relative to the parent's";

  // The parent's top is at y 100, so the rect spans 90 down to 40. Only the vertical anchors move
  // to that edge; anchorMin.x stays 0.
  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
  auto corners = rt.GetWorldCorners();
  EXPECT_FLOAT_EQ(corners[1].y, 90) << "10 below the parent's top edge";
  EXPECT_FLOAT_EQ(corners[0].y, 40);
  ExpectVec(rt.anchorMin(), {0, 1}, "anchored to the top edge");
  // The right edge is 200 - 5 = 195 and the left edge 195 - 60 = 135.
  rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 60);
  corners = rt.GetWorldCorners();
  EXPECT_FLOAT_EQ(corners[2].x, 195);
  EXPECT_FLOAT_EQ(corners[0].x, 135);
}

TEST(RectTransform, DirectMovesAreAdoptedAndParentResizesReachLocalPosition) {
  UiFixture ui;
  // A panel hanging from the canvas's top-left corner, and a badge pinned to its top-right.
  RectTransform& panel = ui.Box("panel", {0, 0}, {200, 100});
  panel.SetAnchors({0, 1}, {0, 1});
  panel.set_pivot({0, 1});
  RectTransform& badge = ui.Box("badge", {0, 0}, {50, 50}, &panel);
  badge.SetAnchors({1, 1}, {1, 1});
  badge.set_pivot({1, 1});
  EXPECT_FLOAT_EQ(badge.localPosition().x, 200);

  panel.set_sizeDelta({400, 100});
  // Asked before any frame has run, so the corners must come from the new panel width.
  // localPosition is checked only after the step below.
  EXPECT_FLOAT_EQ(badge.GetWorldCorners()[2].x, 400) << "the UI's own queries never wait for the pass";
  ui.w.StepFrame();
  EXPECT_FLOAT_EQ(badge.localPosition().x, 400) << "the UI pass moved the pivot with the parent's edge";
  EXPECT_FLOAT_EQ(badge.position().x, 400);
  EXPECT_FLOAT_EQ(badge.position().y, 1920);

  // Game code moving the transform directly (a dragged picture) moves the rect.
  badge.set_localPosition(badge.localPosition() + Vector3{-30, -20, 0});
  // The pivot is now at 370 and its anchor at 400, hence -30.
  ExpectVec(badge.anchoredPosition(), {-30, -20}, "adopted as anchoredPosition");
  ui.w.StepFrame();
  // The pass must not put the badge back at its old anchored place.
  ExpectVec(badge.anchoredPosition(), {-30, -20}, "and kept through the pass");
  EXPECT_FLOAT_EQ(badge.GetWorldCorners()[2].x, 370);

  // Reparenting with the world position kept leaves the element where it is on screen.
  const auto before = badge.GetWorldCorners();
  // The parent changes from the panel to the canvas root, so the corners can only match if the
  // position is worked out again for the new parent.
  badge.SetParent(&ui.root(), true);
  const auto after = badge.GetWorldCorners();
  ExpectVec({after[0].x, after[0].y}, {before[0].x, before[0].y}, "same place after reparenting");
}
