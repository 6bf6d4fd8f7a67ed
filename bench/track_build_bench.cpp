// Cost of building a stage's track against the route length: pieces with their code-built
// meshes, the node chain, two objects per piece, the path links and the runner.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/content/track_pieces.h"
#include "game/running/one_way_track.h"
#include "game/running/runner.h"
#include "game/running/runner_factory.h"
#include "game/running/running_manager.h"
#include "game/running/track_factory.h"

namespace {

using namespace engine;
using namespace game;

void BM_BuildTrack(benchmark::State& state) {
  Debug::SetStderrEnabled(false);
  const int pieces = static_cast<int>(state.range(0));
  World world;
  auto db = std::make_shared<TrackDatabase>();
  RouteData route;
  TrackObjectData objects;
  auto marker = MakePrefab("Marker", [](World& w, Transform* p) { return w.CreateGameObject("Marker", p); });
  for (int i = 0; i < pieces; ++i) {
    // Mostly straight with a turn every fifth piece, alternating sides, as stages are laid out.
    route.route.push_back(i % 5 == 4 ? (i % 10 == 4 ? RouteData::PieceShape::Right : RouteData::PieceShape::Left)
                                     : RouteData::PieceShape::Straight);
    // Two objects per piece, in two lanes, as a row of gates is laid out.
    for (auto lane : {TrackObjectData::ObjectPosition::Left, TrackObjectData::ObjectPosition::Right}) {
      TrackObjectData::TrackObjectDataElement e;
      e.location = i;
      e.position = lane;
      e.prefab = marker;
      objects.trackObjects.push_back(e);
    }
  }
  db->routeData.push_back(route);
  db->trackObjectData.push_back(objects);
  db->trackBasicType.push_back(true);

  TrackFactory* factory;
  {
    World::BuildScope scope(world);
    GameObject* track = world.CreateGameObject("Track");
    auto* path = track->AddComponent<OneWayTrack>();
    GameObject* parents[3] = {world.CreateGameObject("Pieces", &track->transform()),
                              world.CreateGameObject("Nodes", &track->transform()),
                              world.CreateGameObject("Objects", &track->transform())};
    path->nodeParent = parents[1];
    path->trackObjectParent = parents[2];
    auto* manager = track->AddComponent<RunningManager>();
    factory = track->AddComponent<TrackFactory>();
    factory->trackDatabase = db;
    factory->trackParent = parents[0];
    factory->nodeParent = parents[1];
    factory->trackObjectParent = parents[2];
    content::TrackPieceStyle style;
    auto material = std::make_shared<Material>("Road");
    factory->straightPiece = content::MakeStraightPiecePrefab(style, material);
    factory->curvedPiece = content::MakeCurvedPiecePrefab(style, material);
    factory->_manager = manager;
    factory->_track = path;
    track->AddComponent<RunnerFactory>()->runnerPrefab =
        MakePrefab("Runner", [](World& w, Transform* p) {
          GameObject* root = w.CreateGameObject("Runner", p);
          root->AddComponent<Runner>();
          return root;
        });
  }
  // The build itself is timed; freeing the previous build's objects at the end of the next
  // frame is reported apart (free_ms).
  double freeSeconds = 0;
  for (auto _ : state) {
    factory->CreateTrack(0);
    state.PauseTiming();
    const auto start = std::chrono::steady_clock::now();
    world.Frame(1.0 / 60.0);
    freeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.ResumeTiming();
  }
  state.counters["free_ms"] = freeSeconds * 1000.0 / static_cast<double>(state.iterations());
  state.SetComplexityN(pieces);
  state.counters["us_per_piece"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * pieces, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_BuildTrack)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
