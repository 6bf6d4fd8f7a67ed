// Cost of the loop's per-behaviour calls: World::Frame with N behaviours that each have Update
// and FixedUpdate. Frames are 0.02 s, so every frame runs exactly one physics step: 2N callbacks.
#include <benchmark/benchmark.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace {

struct Ticker : engine::Behaviour {
  int updates = 0;
  int fixedUpdates = 0;
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
};

void BM_FrameCallbacks(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  for (int i = 0; i < count; ++i) world.CreateGameObject("ticker")->AddComponent<Ticker>();
  world.Frame(0.02);  // Start for all
  for (auto _ : state) world.Frame(0.02);
  const double callbacks = 2.0 * count;
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * callbacks));
  state.counters["ns_per_callback"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * callbacks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FrameCallbacks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
