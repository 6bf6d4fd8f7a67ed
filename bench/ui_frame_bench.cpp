// Cost of a frame of a busy screen: a collection of N cards (a picture with a button, a frame
// and a label each) in a grid, under a scroll view whose viewport clips it (a RectMask2D, as the
// trade table's lists), on a 1080 x 1920 screen with an event system. A frame is what the game's
// frame does for a UI: the loop's update (the event system's pointer walk and hits, the scroll
// rect), the layout pass, and the draw list the renderer reads, clipping included.
//
//   BM_UiFrameHover     the pointer glides over the list: a hit test every frame, nothing moves.
//   BM_UiFrameScrolling a finger drags the list: the content moves every frame, so every card's
//                       world corners are computed again.
//   BM_UiFrameIdle      nothing happens: the layout pass and the draw list only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_utility.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

struct Screen {
  World world;
  std::vector<UIDrawItem> drawList;
  int visible = 0;

  explicit Screen(int cards) {
    Debug::SetStderrEnabled(false);
    world.screen = {1080, 1920};
    World::BuildScope scope(world);
    GameObject* canvas = ui::CreateCanvas(world, "Canvas");
    world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();

    GameObject* list = ui::CreateUIObject(world, "Collection", &canvas->transform());
    ui::RectOf(list)->FillParent();
    ui::RectOf(list)->set_sizeDelta({-40, -400});
    list->AddComponent<Image>()->set_color({0.1f, 0.1f, 0.2f, 1});

    GameObject* viewport = ui::CreateUIObject(world, "Viewport", &list->transform());
    ui::RectOf(viewport)->FillParent();
    ui::RectOf(viewport)->set_sizeDelta({-20, -20});
    viewport->AddComponent<RectMask2D>();

    GameObject* grid = ui::CreateUIObject(world, "Content", &viewport->transform());
    RectTransform* content = ui::RectOf(grid);
    content->SetAnchors({0, 1}, {1, 1});
    content->set_pivot({0.5f, 1});
    content->set_sizeDelta({0, 0});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {300, 420};
    layout->spacing = {20, 20};
    layout->padding = {20, 20, 20, 20};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->set_constraintCount(3);
    grid->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = ui::RectOf(viewport);
    scroll->horizontal = false;

    for (int i = 0; i < cards; ++i) {
      GameObject* card = ui::CreateUIObject(world, "Card", &grid->transform());
      card->AddComponent<Image>();
      card->AddComponent<Button>();
      GameObject* frame = ui::CreateUIObject(world, "Frame", &card->transform());
      ui::RectOf(frame)->FillParent();
      frame->AddComponent<Image>()->raycastTarget = false;
      GameObject* label = ui::CreateUIObject(world, "Label", &card->transform());
      ui::RectOf(label)->SetAnchors({0, 0}, {1, 0});
      ui::RectOf(label)->set_sizeDelta({0, 60});
      auto* text = label->AddComponent<Text>();
      text->set_text("Card " + std::to_string(i));
      text->raycastTarget = false;
    }
  }

  // What the renderer does with the list each frame: draw what the clipping leaves visible.
  void Draw() {
    UISystem::Of(world).BuildDrawList(drawList);
    visible = 0;
    for (const UIDrawItem& item : drawList) {
      if (!item.visible) continue;
      if (item.clipped) {
        const float x0 = std::max(item.clipRect.x, item.corners[0].x);
        const float x1 = std::min(item.clipRect.x + item.clipRect.width, item.corners[2].x);
        const float y0 = std::max(item.clipRect.y, item.corners[0].y);
        const float y1 = std::min(item.clipRect.y + item.clipRect.height, item.corners[2].y);
        if (x1 <= x0 || y1 <= y0) continue;
      }
      ++visible;
    }
  }

  void Frame() {
    world.Frame(kFrame);
    Draw();
  }
};

void Report(benchmark::State& state, const Screen& screen, int cards) {
  state.counters["cards"] = cards;
  state.counters["drawn"] = screen.visible;
  state.counters["items"] = static_cast<double>(screen.drawList.size());
}

void BM_UiFrameHover(benchmark::State& state) {
  const int cards = static_cast<int>(state.range(0));
  Screen screen(cards);
  screen.Frame();
  int i = 0;
  for (auto _ : state) {
    // A mouse over the list, a few pixels further each frame, over one card and the next.
    screen.world.input.InjectPointerPosition({200.0f + static_cast<float>(i % 600), 900.0f + static_cast<float>(i % 7)});
    ++i;
    screen.Frame();
  }
  Report(state, screen, cards);
}

void BM_UiFrameScrolling(benchmark::State& state) {
  const int cards = static_cast<int>(state.range(0));
  Screen screen(cards);
  screen.Frame();
  // A finger up and down the list in strokes of 60 frames: press, drag 600 pixels, lift.
  int i = 0;
  for (auto _ : state) {
    const int step = i % 60;
    const float dir = (i / 60) % 2 == 0 ? 1.0f : -1.0f;
    const Vector2 at{540.0f, 960.0f - dir * 300.0f + dir * 10.0f * static_cast<float>(step)};
    if (step == 0) screen.world.input.InjectPointerDown(at);
    else if (step == 59) screen.world.input.InjectPointerUp(at);
    else screen.world.input.InjectPointerPosition(at);
    ++i;
    screen.Frame();
  }
  Report(state, screen, cards);
}

void BM_UiFrameIdle(benchmark::State& state) {
  const int cards = static_cast<int>(state.range(0));
  Screen screen(cards);
  screen.Frame();
  for (auto _ : state) screen.Frame();
  Report(state, screen, cards);
}

}  // namespace

BENCHMARK(BM_UiFrameHover)->Arg(6)->Arg(60)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameScrolling)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameIdle)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
