// The collection screens with the shipped cards: building them (every load of the game scene
// does), and turning a page of the girl pages and of the line grid (each redraws every cell).
//
// Target: the build well under a frame's worth of a scene load (a few ms), a page turn far under
// a frame (16 ms).
#include <benchmark/benchmark.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/cards/card_manager.h"
#include "game/cards/collection_angel_devil.h"
#include "game/cards/collection_navigator.h"
#include "game/cards/collection_test.h"
#include "game/content/card_content.h"
#include "game/content/card_data_loader.h"
#include "game/content/collection_screens.h"

namespace {

const game::CardContent& Cards() {
  static const game::CardContent content = [] {
    auto loaded = game::CardDataLoader::Load(game::CardDataLoader::DefaultFile());
    return game::CardContent::Prepare(loaded.data ? *loaded.data : game::CardDesignData{});
  }();
  return content;
}

struct Scene {
  engine::World world;
  game::CollectionNavigator* nav = nullptr;
  Scene() {
    engine::World::BuildScope scope(world);
    auto* cards = world.CreateGameObject("CardManager")->AddComponent<game::CardManager>();
    Cards().ApplyTo(*cards);
    nav = game::content::BuildCollectionScreens(world, *cards);
  }
};

void BM_BuildCollectionScreens(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  Cards();
  for (auto _ : state) {
    Scene scene;
    benchmark::DoNotOptimize(scene.nav);
  }
}

template <class Screen>
void PageTurn(benchmark::State& state, game::CollectionNavigator::Screen which, std::size_t index) {
  engine::Debug::SetStderrEnabled(false);
  Scene scene;
  scene.world.Frame(1.0 / 60.0);
  scene.nav->Open(which);
  auto* screen = scene.nav->screens[index]->GetComponent<Screen>();
  for (auto _ : state) screen->NextPage();
}

void BM_GirlPagesPageTurn(benchmark::State& state) {
  PageTurn<game::Collection_AngelDevil>(state, game::CollectionNavigator::Screen::GirlPages, 0);
}
void BM_LineGridPageTurn(benchmark::State& state) {
  PageTurn<game::CollectionTest>(state, game::CollectionNavigator::Screen::LineGrid, 1);
}

}  // namespace

BENCHMARK(BM_BuildCollectionScreens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GirlPagesPageTurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineGridPageTurn)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
