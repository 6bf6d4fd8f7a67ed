// How much faster than real time a headless run goes: a 100-piece stage of the real track (road
// meshes, runner with the character, steering, camera, stage screen) run from Ready to Finished
// on the fixed 1/60 s frame. Reported as simulated seconds per wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/content/game_scene.h"
#include "game/running/running_manager.h"

namespace {

using namespace engine;
using namespace game;

void BM_RunStageReadyToFinished(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  auto db = std::make_shared<TrackDatabase>();
  RouteData route;
  for (int i = 0; i < 100; ++i)
    route.route.push_back(i % 7 == 6 ? (i % 14 == 6 ? RouteData::PieceShape::Right : RouteData::PieceShape::Left)
                                     : RouteData::PieceShape::Straight);
  db->routeData.push_back(route);
  db->trackObjectData.emplace_back();
  db->trackBasicType.push_back(true);
  content::GameSceneAssets assets;
  assets.tracks = db;

  double simulated = 0, wall = 0;
  for (auto _ : state) {
    World world(WorldOptions{1, true});
    content::BuildRunTestScene(world, assets, 0, false);
    world.Frame(1.0 / 60.0);
    auto* run = world.FindObjectOfType<RunningManager>();
    run->SetGameState(RunningGameState::Running);
    const auto start = std::chrono::steady_clock::now();
    const double t0 = world.time.timeAsDouble();
    while (run->GameState() == RunningGameState::Running) world.Frame(1.0 / 60.0);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    simulated += world.time.timeAsDouble() - t0;
  }
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["x_real_time"] = simulated / wall;
}
BENCHMARK(BM_RunStageReadyToFinished)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
