// Grid, row and column layouts, fitters and layout elements, as laid out by the frame's UI pass.
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_testing::UiFixture;

namespace {

// A panel hanging from the canvas's top-left corner, so its local space runs x 0..w, y -h..0.
RectTransform& TopLeftPanel(UiFixture& ui, Vector2 size) {
  RectTransform& panel = ui.Box("panel", {0, 0}, size);
  // With both anchors on one point the size stays as given whatever the canvas measures. The pivot
  // on the same corner puts the local origin there, so expected positions can be written as
  // padding plus offsets, with y going negative downwards.
  panel.SetAnchors({0, 1}, {0, 1});
  panel.set_pivot({0, 1});
  return panel;
}

// Siblings are created in layout order. The default of 10 x 10 matches none of the sizes expected
// from a layout that controls its children, so a child that was skipped shows up.
std::vector<RectTransform*> Children(UiFixture& ui, RectTransform& parent, int n, Vector2 size = {10, 10}) {
  std::vector<RectTransform*> out;
  for (int i = 0; i < n; ++i) out.push_back(&ui.Box("item" + std::to_string(i), {0, 0}, size, &parent));
  return out;
}

// Left and top edges of a child in its parent's local space.
Vector2 LeftTop(const RectTransform& child) {
  // The rect is relative to the child's pivot and localPosition is where that pivot sits, so the
  // sum holds for any pivot. A 200 x 300 cell with a centred pivot at (130, -190) gives (30, -40).
  const Rect r = child.rect();
  const Vector3 p = child.localPosition();
  return {p.x + r.x, p.y + r.y + r.height};
}

}  // namespace

TEST(GridLayout, ThreeColumnsPlaceCellsWithSpacingAndPadding) {
  UiFixture ui;
  RectTransform& panel = TopLeftPanel(ui, {1000, 1200});
  auto* grid = panel.gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 300};
  grid->spacing = {10, 20};
  // The order is left, right, top, bottom: 30 and 20 at the sides, 40 above, nothing below.
  grid->padding = {30, 20, 40, 0};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->set_constraintCount(3);
  std::vector<RectTransform*> cells = Children(ui, panel, 7);
  // Neither an inactive child nor one that opts out takes a cell.
  RectTransform& off = ui.Box("off", {0, 0}, {10, 10}, &panel);
  off.gameObject().SetActive(false);
  // Placed first, it would push all the cells along by one if it were counted.
  off.SetAsFirstSibling();
  RectTransform& free = ui.Box("free", {5, 5}, {10, 10}, &panel);
  free.gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
  // Index 3 lies between the second and third cell, so counting this one would shift the cells
  // from the third on.
  free.SetSiblingIndex(3);

  ui.w.StepFrame();
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    // A column is 200 + 10 wide and a row 300 + 20 tall. Cell 4 is in column 1 of row 1, so its
    // left edge is at 240 and its top edge at 360.
    const float left = 30 + 210.0f * (i % 3), top = 40 + 320.0f * (i / 3);
    EXPECT_EQ(LeftTop(*cells[i]), (Vector2{left, -top}));
    EXPECT_EQ(cells[i]->rect().width, 200);
    EXPECT_EQ(cells[i]->rect().height, 300);
    EXPECT_EQ(cells[i]->anchoredPosition(), (Vector2{left + 100, -top - 150})) << "anchored to the top-left";
  }
  // The child that opted out keeps both its position and its size.
  EXPECT_EQ(free.anchoredPosition(), (Vector2{5, 5}));
  EXPECT_EQ(free.sizeDelta(), (Vector2{10, 10}));
  // The old count of 3 stays in force, so the grid keeps a usable number of columns.
  grid->set_constraintCount(0);
  EXPECT_EQ(grid->constraintCount(), 3);
  EXPECT_TRUE(ui.w.log().ContainsFragment("constraint count 0 is refused"));
}

TEST(GridLayout, CornerAndAlignmentMoveTheBlockOfCells) {
  struct Case {
    const char* name;
    GridLayoutGroup::Corner corner;
    TextAnchor alignment;
    Vector2 first, second;  // left/top of children 0 and 1
  };
  // 7 cells of 200 x 300 in 3 columns; the padded width is 950 and the block is 620 wide.
  const Case cases[] = {
      {"upper left", GridLayoutGroup::Corner::UpperLeft, TextAnchor::UpperLeft, {30, -40}, {240, -40}},
      {"centred block", GridLayoutGroup::Corner::UpperLeft, TextAnchor::UpperCenter, {195, -40}, {405, -40}},
      {"from the right", GridLayoutGroup::Corner::UpperRight, TextAnchor::UpperLeft, {450, -40}, {240, -40}},
      {"from the bottom", GridLayoutGroup::Corner::LowerLeft, TextAnchor::UpperLeft, {30, -680}, {240, -680}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiFixture ui;
    RectTransform& panel = TopLeftPanel(ui, {1000, 1200});
    auto* grid = panel.gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 300};
    grid->spacing = {10, 20};
    grid->padding = {30, 20, 40, 0};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->set_constraintCount(3);
    // The corner decides the order inside the block. From the right, child 0 goes to the third
    // column at 30 + 2 * 210 = 450; from the bottom, it goes to the third row, 40 + 2 * 320 = 680
    // down.
    grid->startCorner = c.corner;
    // The alignment moves the block as a whole. The spare width is 950 - 620 = 330, and half of it
    // added to the padding puts the centred block at 195.
    grid->childAlignment = c.alignment;
    std::vector<RectTransform*> cells = Children(ui, panel, 7);
    // Lays the panel out on the spot, so no frame has to be stepped before the positions are read.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_EQ(LeftTop(*cells[0]), c.first);
    EXPECT_EQ(LeftTop(*cells[1]), c.second);
  }
}

TEST(GridLayout, FlexibleGridWrapsByWidthAndAFitterTakesItsHeight) {
  UiFixture ui;
  RectTransform& panel = TopLeftPanel(ui, {1000, 10});
  auto* grid = panel.gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 300};
  grid->spacing = {10, 20};
  grid->padding = {30, 20, 40, 0};
  // The height follows from the number of rows, which follows from the width, so the width has to
  // be settled first. The panel starts 10 tall to show that the fitter has changed it.
  panel.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> cells = Children(ui, panel, 7);
  ui.w.StepFrame();
  // (950 + 10) / 210 fits 4 columns; 7 cells make 2 rows.
  EXPECT_EQ(LeftTop(*cells[3]), (Vector2{660, -40}));
  // The fifth cell wraps to the second row, one step of 320 below the first.
  EXPECT_EQ(LeftTop(*cells[4]), (Vector2{30, -360}));
  // The last row has no spacing after it, hence the 20 taken off: 40 + 640 - 20 = 660. The pivot
  // is at the top, so the panel grows downwards and the cells keep their places.
  EXPECT_FLOAT_EQ(panel.rect().height, 40 + 2 * 320 - 20);
}

TEST(HorizontalLayout, SharesTheRowByMinPreferredAndFlexibleSizes) {
  struct Case {
    float width;
    float flexA, flexB;
    float sizeA, sizeB;
  };
  // Two children with min 50 and preferred 100; no padding or spacing.
  const Case cases[] = {
      {150, 0, 0, 75, 75},     // between the totals, both grow alike
      {300, 0, 0, 100, 100},   // room to spare and nobody flexible: preferred sizes, aligned left
      {300, 1, 3, 125, 175},   // the spare 100 shared 1 : 3
      {80, 0, 0, 50, 50},      // below the min total: min sizes, overflowing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width);
    UiFixture ui;
    RectTransform& panel = TopLeftPanel(ui, {c.width, 100});
    auto* row = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
    // Force-expansion would hand spare width to children that are not flexible, and the second
    // case expects them to stay at their preferred 100.
    row->childForceExpandWidth = false;
    std::vector<RectTransform*> kids = Children(ui, panel, 2);
    const float flex[] = {c.flexA, c.flexB};
    for (int i = 0; i < 2; ++i) {
      auto* e = kids[i]->gameObject().AddComponent<LayoutElement>();
      e->minWidth = 50;
      e->preferredWidth = 100;
      e->flexibleWidth = flex[i];
    }
    ui.w.StepFrame();
    // At width 150 the row is halfway between the min total of 100 and the preferred total of 200,
    // so both children get 75. At 300 with weights 1 and 3 the spare 100 splits into 25 and 75 on
    // top of the preferred 100.
    EXPECT_FLOAT_EQ(kids[0]->rect().width, c.sizeA);
    EXPECT_FLOAT_EQ(kids[1]->rect().width, c.sizeB);
    // With no spacing the second child starts where the first ends, even at width 80, where the
    // row runs 20 past the panel.
    EXPECT_FLOAT_EQ(LeftTop(*kids[1]).x, c.sizeA);
    EXPECT_FLOAT_EQ(kids[0]->rect().height, 100) << "force-expanded across the row";
  }
}

TEST(HorizontalLayout, PaddingSpacingAndCrossAxisFill) {
  UiFixture ui;
  RectTransform& panel = TopLeftPanel(ui, {1000, 100});
  auto* row = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
  row->padding = {10, 10, 5, 5};
  row->spacing = 20;
  row->childForceExpandWidth = false;
  std::vector<RectTransform*> kids = Children(ui, panel, 3);
  const float preferred[] = {100, 200, 50};
  for (int i = 0; i < 3; ++i) kids[i]->gameObject().AddComponent<LayoutElement>()->preferredWidth = preferred[i];
  // Adds to the element made in the loop above, so this child has a preferred width of 50 as well
  // as a share of the spare room.
  kids[2]->gameObject().GetComponent<LayoutElement>()->flexibleWidth = 1;
  ui.w.StepFrame();
  EXPECT_EQ(LeftTop(*kids[0]), (Vector2{10, -5}));
  // Each start is the previous one plus its width and the spacing: 10 + 100 + 20 = 130, then 130 +
  // 200 + 20 = 350.
  EXPECT_EQ(LeftTop(*kids[1]), (Vector2{130, -5}));
  EXPECT_EQ(LeftTop(*kids[2]), (Vector2{350, -5}));
  // From 350 to the right padding at 990. Put another way, the padded width of 980 less 40 of
  // spacing and 350 of preferred widths leaves 590, which is added to the child's 50.
  EXPECT_FLOAT_EQ(kids[2]->rect().width, 640) << "the flexible child takes what is left, up to the padding";
  EXPECT_FLOAT_EQ(kids[0]->rect().height, 90);
}

TEST(VerticalLayout, ScrollContentGrowsWithItsListOfFixedSizeItems) {
  UiFixture ui;
  RectTransform& content = TopLeftPanel(ui, {500, 10});
  auto* column = content.gameObject().AddComponent<VerticalLayoutGroup>();
  column->padding = {0, 0, 20, 20};
  column->spacing = 10;
  // With control off, the column positions the items but reads their sizes from their own rects,
  // which also feed the height the fitter uses.
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  column->childAlignment = TextAnchor::UpperCenter;
  content.gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> items = Children(ui, content, 3, {300, 100});
  ui.w.StepFrame();
  EXPECT_FLOAT_EQ(content.rect().height, 20 + 3 * 100 + 2 * 10 + 20);
  // Centred across the column: (500 - 300) / 2 = 100. Going down, a step is the item's 100 plus 10
  // of spacing.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LeftTop(*items[i]), (Vector2{100, -20 - 110.0f * i})) << i;
  EXPECT_EQ(items[0]->sizeDelta(), (Vector2{300, 100})) << "sizes are the items' own";

  // The inactive item loses its spacing along with its height, so the content shrinks by 110, from
  // 360 to 250, once the next frame has laid it out.
  items[1]->gameObject().SetActive(false);
  ui.w.StepFrame();
  EXPECT_FLOAT_EQ(content.rect().height, 20 + 2 * 100 + 10 + 20);
  EXPECT_EQ(LeftTop(*items[2]), (Vector2{100, -130})) << "the list closes up";
}

TEST(ContentSizeFitter, SizesALabelToItsText) {
  UiFixture ui;
  RectTransform& label = ui.Box("label", {0, 0}, {10, 10});
  Text* text = label.gameObject().AddComponent<Text>();
  text->set_fontSize(20);
  // The label starts 10 wide, so with wrapping on, its text could be broken to that width instead
  // of being measured as one line.
  text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  text->set_text("Stage 12");
  auto* fitter = label.gameObject().AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  ui.w.StepFrame();
  // "Stage 12" has 8 characters including the space, and half of font size 20 is 10 for each.
  EXPECT_EQ(label.rect().width, 8 * 10) << "the estimate: half an em per character";
  EXPECT_EQ(label.rect().height, 20);

  // The app's own font metrics, when it installs them, take over.
  UISystem::Of(ui.w.world()).textMeasurer = [](std::string_view s, int size, float, float) {
    // A full em per character gives 160 instead of the estimated 80, so the width tells which
    // measurer was used.
    return Vector2{static_cast<float>(s.size() * size), static_cast<float>(size)};
  };
  // Neither the text nor the font size has changed, so this frame has to measure again rather than
  // keep the earlier result.
  ui.w.StepFrame();
  EXPECT_EQ(label.rect().width, 8 * 20);
}
