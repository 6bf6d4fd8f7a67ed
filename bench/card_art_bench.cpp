// The procedural card art: named when a scene prepares its cards, painted on first use or ahead.
//
//   PaintCard/<family>   one 256 x 384 card of a family at its top level
//   GenerateCardArt      every card of the shipped design data named, none painted (start-up's share)
//   PaintAllCardArt      the whole set painted on every core (the window's paint-ahead, the sheet)
//
// Target: naming well under a millisecond; the whole set painted well under a second.
#include <benchmark/benchmark.h>

#include "engine/core/debug.h"
#include "game/content/art/card_art.h"
#include "game/content/art/card_painter.h"
#include "game/content/card_data_loader.h"

namespace {

using game::art::CardFamily;

const game::CardDesignData& Design() {
  static const game::CardDesignData design = [] {
    game::CardDataLoader::Result loaded = game::CardDataLoader::Load(game::CardDataLoader::DefaultFile());
    if (!loaded.data) {
      engine::Debug::LogError(loaded.error + "");
      return game::CardDesignData{};
    }
    return *loaded.data;
  }();
  return design;
}

void PaintCard(benchmark::State& state) {
  const auto family = static_cast<CardFamily>(state.range(0));
  if (Design().girls.empty()) {
    state.SkipWithError("no card design data");
    return;
  }
  const game::GirlDesign& girl = Design().girls[0];
  const int level = family == CardFamily::Angel || family == CardFamily::Devil ? 4 : 3;
  for (auto _ : state) benchmark::DoNotOptimize(game::art::PaintCard({girl.name, girl.look, family, level}));
  static const char* const kNames[] = {"basic", "angel", "devil", "special"};
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(PaintCard)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void GenerateCardArt(benchmark::State& state) {
  if (Design().girls.empty()) {
    state.SkipWithError("no card design data");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(game::art::GenerateCardArt(Design()));
  state.counters["cards"] = static_cast<double>(game::art::GenerateCardArt(Design()).All().size());
}
BENCHMARK(GenerateCardArt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void PaintAllCardArt(benchmark::State& state) {
  if (Design().girls.empty()) {
    state.SkipWithError("no card design data");
    return;
  }
  for (auto _ : state) {
    const game::art::CardArtSet set = game::art::GenerateCardArt(Design());
    game::art::PaintAll(set.All(), game::art::PaintingThreads());
    benchmark::DoNotOptimize(set.frames.back()->pixels().data());
  }
}
BENCHMARK(PaintAllCardArt)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
