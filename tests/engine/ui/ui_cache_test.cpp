// The UI keeps rect sizes, world corners and each object's component kinds between frames.
// Whatever changes must show at once: corners against a screen built fresh with the same
// values, the draw list against components added, removed or disabled while the game runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_testing::UiFixture;

namespace {

// canvas > panel (a vertical list, clipped, scrollable) > content > rows > badge, and another
// panel to move things to.
struct ListScreen : UiFixture {
  RectTransform* panel;
  RectTransform* other;
  RectTransform* content;
  std::vector<RectTransform*> rows;
  RectTransform* badge;
  ScrollRect* scroll;

  ListScreen() {
    panel = &Box("Panel", {-100, 50}, {600, 800});
    panel->gameObject().AddComponent<RectMask2D>();
    other = &Box("Other", {300, -400}, {200, 200});
    other->set_localEulerAngles({0, 0, 30});
    content = &Box("Content", {0, 0}, {600, 0}, panel);
    content->SetAnchors({0, 1}, {1, 1});
    content->set_pivot({0.5f, 1});
    auto* list = content->gameObject().AddComponent<VerticalLayoutGroup>();
    list->spacing = 10;
    list->childControlHeight = false;
    for (int i = 0; i < 4; ++i) rows.push_back(Picture("Row" + std::to_string(i), {}, {500, 300}, content).rectTransform());
    badge = Picture("Badge", {200, 100}, {50, 50}, rows[1]).rectTransform();
    scroll = panel->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    w.StepFrame();
  }
  std::vector<RectTransform*> all() {
    std::vector<RectTransform*> out{panel, other, content, badge};
    out.insert(out.end(), rows.begin(), rows.end());
    return out;
  }
};

// `rt`'s chain rebuilt on a fresh canvas from its anchored values, the way a screen is built.
void ExpectCornersMatchFresh(const RectTransform& rt, const std::string& what) {
  std::vector<const RectTransform*> chain;
  for (const Transform* t = &rt; t; t = t->parent()) chain.insert(chain.begin(), RectTransform::Of(t));
  UiFixture fresh;
  fresh.w->screen = rt.world().screen;
  fresh.w.StepFrame();
  RectTransform* copy = &fresh.root();
  for (std::size_t i = 1; i < chain.size(); ++i) {
    const RectTransform* src = chain[i];
    copy = ui::RectOf(ui::CreateUIObject(fresh.w.world(), src->gameObject().name(), copy));
    copy->SetAnchors(src->anchorMin(), src->anchorMax());
    copy->set_pivot(src->pivot());
    copy->set_sizeDelta(src->sizeDelta());
    copy->set_anchoredPosition(src->anchoredPosition());
    copy->set_localRotation(src->localRotation());
    copy->set_localScale(src->localScale());
  }
  const auto got = rt.GetWorldCorners();
  const auto want = copy->GetWorldCorners();
  for (int c = 0; c < 4; ++c) {
    EXPECT_NEAR(got[c].x, want[c].x, 1e-3f) << what << " / " << rt.gameObject().name() << " corner " << c;
    EXPECT_NEAR(got[c].y, want[c].y, 1e-3f) << what << " / " << rt.gameObject().name() << " corner " << c;
  }
  EXPECT_NEAR(rt.rect().width, copy->rect().width, 1e-3f) << what << " / " << rt.gameObject().name();
  EXPECT_NEAR(rt.rect().height, copy->rect().height, 1e-3f) << what << " / " << rt.gameObject().name();
}

struct Change {
  const char* name;
  std::function<void(ListScreen&)> apply;
  bool runFrame;  // the change shows after the UI pass (layout, scrolling), not at once
};

const UIDrawItem* ItemOf(const std::vector<UIDrawItem>& items, const GameObject& go) {
  for (const UIDrawItem& item : items)
    if (&item.graphic->gameObject() == &go) return &item;
  return nullptr;
}

}  // namespace

TEST(UiCache, EveryChangeThatMovesARectReachesItsKeptCorners) {
  const Change changes[] = {
      {"own anchored position", [](ListScreen& s) { s.badge->set_anchoredPosition({-30, 5}); }, false},
      {"own size", [](ListScreen& s) { s.badge->set_sizeDelta({80, 20}); }, false},
      {"own pivot", [](ListScreen& s) { s.badge->set_pivot({0, 1}); }, false},
      {"own anchors", [](ListScreen& s) { s.badge->SetAnchors({0, 0}, {1, 0.5f}); }, false},
      {"own offsets", [](ListScreen& s) { s.badge->set_offsetMax({40, 40}); }, false},
      {"a direct local move", [](ListScreen& s) { s.badge->set_localPosition({11, 12, 0}); }, false},
      {"a direct world move", [](ListScreen& s) { s.badge->set_position({500, 700, 0}); }, false},
      {"parent's size", [](ListScreen& s) { s.rows[1]->set_sizeDelta({200, 100}); }, false},
      {"parent's pivot", [](ListScreen& s) { s.rows[1]->set_pivot({1, 1}); }, false},
      {"an ancestor's anchors", [](ListScreen& s) { s.panel->SetAnchors({0, 0}, {1, 1}); }, false},
      {"an ancestor's rotation", [](ListScreen& s) { s.panel->set_localEulerAngles({0, 0, 15}); }, false},
      {"an ancestor's scale", [](ListScreen& s) { s.panel->set_localScale({0.5f, 2, 1}); }, false},
      {"reparented keeping the world pose", [](ListScreen& s) { s.badge->SetParent(s.other, true); }, false},
      {"reparented keeping local values", [](ListScreen& s) { s.rows[2]->SetParent(s.other, false); }, false},
      {"the screen resized", [](ListScreen& s) { s.w->screen = {720, 1280}; }, true},
      {"the list's spacing", [](ListScreen& s) { s.content->GetComponent<VerticalLayoutGroup>()->spacing = 60; }, true},
      {"a row resized in the list", [](ListScreen& s) { s.rows[0]->set_sizeDelta({500, 20}); }, true},
      {"a row hidden in the list", [](ListScreen& s) { s.rows[0]->gameObject().SetActive(false); }, true},
      {"a row moved to the front", [](ListScreen& s) { s.rows[3]->SetAsFirstSibling(); }, true},
      {"the list scrolled", [](ListScreen& s) { s.scroll->set_verticalNormalizedPosition(0.25f); }, true},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    ListScreen s;
    for (RectTransform* rt : s.all()) ExpectCornersMatchFresh(*rt, "before");
    c.apply(s);
    if (c.runFrame) s.w.StepFrame();
    for (RectTransform* rt : s.all())
      if (rt->gameObject().activeInHierarchy()) ExpectCornersMatchFresh(*rt, c.name);
    // The draw list draws where the rect now is.
    const auto items = UISystem::Of(s.w.world()).BuildDrawList();
    const UIDrawItem* badge = ItemOf(items, s.badge->gameObject());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->corners, s.badge->GetWorldCorners());
  }
}

TEST(UiCache, ComponentsAddedRemovedOrDisabledAtRunTimeShowInTheNextDrawList) {
  ListScreen s;
  GameObject& row = s.rows[2]->gameObject();
  auto draw = [&] { return UISystem::Of(s.w.world()).BuildDrawList(); };
  ASSERT_NE(ItemOf(draw(), row), nullptr);

  // A second graphic added later is drawn too; disabling the first hides only it.
  row.GetComponent<Image>()->set_enabled(false);
  EXPECT_EQ(ItemOf(draw(), row), nullptr);
  auto* text = row.AddComponent<Text>();
  ASSERT_NE(ItemOf(draw(), row), nullptr);
  EXPECT_EQ(ItemOf(draw(), row)->graphic, text);

  // Destroyed: gone at once (pending) and after it is freed.
  s.w->Destroy(text);
  EXPECT_EQ(ItemOf(draw(), row), nullptr);
  s.w.StepFrame();
  EXPECT_EQ(ItemOf(draw(), row), nullptr);
  row.GetComponent<Image>()->set_enabled(true);
  ASSERT_NE(ItemOf(draw(), row), nullptr);

  // A canvas group added at run time fades and blocks; removed, it stops.
  auto* group = row.AddComponent<CanvasGroup>();
  group->set_alpha(0.5f);
  group->blocksRaycasts = false;
  EXPECT_FLOAT_EQ(ItemOf(draw(), row)->color.a, 0.5f);
  EXPECT_FALSE(ItemOf(draw(), row)->blocksRaycasts);
  s.w->Destroy(group);
  s.w.StepFrame();
  EXPECT_FLOAT_EQ(ItemOf(draw(), row)->color.a, 1.0f);
  EXPECT_TRUE(ItemOf(draw(), row)->blocksRaycasts);

  // A mask added to the row clips its badge; a mask removed from the panel unclips the rows.
  GameObject& badgeRow = s.rows[1]->gameObject();
  auto* mask = badgeRow.AddComponent<RectMask2D>();
  const auto clippedItems = draw();
  const UIDrawItem* badge = ItemOf(clippedItems, s.badge->gameObject());
  ASSERT_NE(badge, nullptr);
  const Rect rowRect = [&] {
    auto c = s.rows[1]->GetWorldCorners();
    return Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }();
  EXPECT_TRUE(badge->clipped);
  EXPECT_LE(badge->clipRect.width, rowRect.width + 1e-3f);
  s.w->Destroy(mask);
  s.w->Destroy(s.panel->gameObject().GetComponent<RectMask2D>());
  s.w.StepFrame();
  EXPECT_FALSE(ItemOf(draw(), s.badge->gameObject())->clipped);

  // A layout group added at run time lays out the children it finds.
  RectTransform& a = s.Box("A", {0, 0}, {100, 100}, s.other);
  RectTransform& b = s.Box("B", {0, 0}, {100, 100}, s.other);
  s.w.StepFrame();
  EXPECT_EQ(a.anchoredPosition(), b.anchoredPosition());
  s.other->gameObject().AddComponent<GridLayoutGroup>()->cellSize = {90, 90};
  s.w.StepFrame();
  EXPECT_NE(a.anchoredPosition().x, b.anchoredPosition().x);
}
