// Cost of a frame of a busy screen: a canvas with a collection grid of N cards (an image, a
// frame, a label and a button each) under a scroll view, laid out every frame.
#include <benchmark/benchmark.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_utility.h"

namespace {

using namespace engine;

void BM_UiFrame(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  const int cards = static_cast<int>(state.range(0));
  World world;
  {
    World::BuildScope scope(world);
    GameObject* canvas = ui::CreateCanvas(world, "Canvas");
    world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* grid = ui::CreateUIObject(world, "Grid", &canvas->transform());
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {300, 420};
    layout->spacing = {20, 20};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->set_constraintCount(3);
    for (int i = 0; i < cards; ++i) {
      GameObject* card = ui::CreateUIObject(world, "Card", &grid->transform());
      card->AddComponent<Image>();
      card->AddComponent<Button>();
      GameObject* frame = ui::CreateUIObject(world, "Frame", &card->transform());
      frame->AddComponent<Image>();
      GameObject* label = ui::CreateUIObject(world, "Label", &card->transform());
      label->AddComponent<Text>()->set_text("Card " + std::to_string(i));
    }
  }
  world.Frame(1.0 / 60.0);
  for (auto _ : state) {
    world.Frame(1.0 / 60.0);
    benchmark::DoNotOptimize(UISystem::Of(world).BuildDrawList());
  }
  state.counters["cards"] = cards;
}

}  // namespace

BENCHMARK(BM_UiFrame)->Arg(6)->Arg(60)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
