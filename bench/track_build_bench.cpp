// Cost of building a stage's track, and of freeing the previous build, against the route length.
// The stage's own track object (path, state machine, factories, road pieces with their meshes,
// the character's runner) builds a route made of the shipped stages laid end to end, with the
// gates, items, pads, gems, traps and finishes their object lists place, as the registered stage
// templates make them (colliders, meshes, labels). Each round frees the previous build (destroy
// and the frame that releases it) and builds the next one (CreateTrack and the frame that wakes
// and starts it), both timed; a summary compares 10,000 pieces with 1,000.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

#include <sys/resource.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/content/asset_paths.h"
#include "game/content/run_track.h"
#include "game/content/stage_templates.h"
#include "game/running/track_database.h"
#include "game/running/track_factory.h"

namespace {

using namespace engine;
using namespace game;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// The shipped stages one after another until `pieces` route pieces, each stage's objects moved
// along with its stretch of route.
std::shared_ptr<TrackDatabase> LongRoute(const TrackDatabase& shipped, int pieces) {
  auto db = std::make_shared<TrackDatabase>();
  RouteData route;
  TrackObjectData objects;
  const std::size_t stages = std::min(shipped.routeData.size(), shipped.trackObjectData.size());
  for (std::size_t s = 0; static_cast<int>(route.route.size()) < pieces; s = (s + 1) % stages) {
    const auto& stageRoute = shipped.routeData[s].route;
    const int start = static_cast<int>(route.route.size());
    const int take = std::min(pieces - start, static_cast<int>(stageRoute.size()));
    route.route.insert(route.route.end(), stageRoute.begin(), stageRoute.begin() + take);
    for (TrackObjectData::TrackObjectDataElement e : shipped.trackObjectData[s].trackObjects) {
      if (e.location < 0 || e.location >= take) continue;
      e.location += start;
      objects.trackObjects.push_back(std::move(e));
    }
  }
  db->routeData.push_back(std::move(route));
  db->trackObjectData.push_back(std::move(objects));
  db->trackBasicType.push_back(true);
  return db;
}

// Per-piece time of every repetition, by route length and whether caches were cold, for the
// summary.
std::map<std::pair<bool, int>, std::vector<double>>& Samples() {
  static std::map<std::pair<bool, int>, std::vector<double>> samples;
  return samples;
}

// What a stage's play does to the caches before the game frees its track and builds the next:
// writes well over the last-level cache's worth of other memory.
void EvictCaches() {
  static std::vector<char> other(std::size_t{256} << 20);
  for (std::size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<char>(other[i] + 1);
  benchmark::ClobberMemory();
}

void BuildTrack(benchmark::State& state, bool cold) {
  Debug::SetStderrEnabled(false);
  const int pieces = static_cast<int>(state.range(0));
  World world;
  content::RegisterStageTemplates(world);
  TrackDatabase::LoadResult shipped = TrackDatabase::Load(content::AssetPath("tracks.json"), world.resources);
  if (!shipped.database) {
    state.SkipWithError(shipped.error.c_str());
    return;
  }
  TrackFactory* factory;
  {
    World::BuildScope scope(world);
    factory = content::BuildRunTrack(world, LongRoute(*shipped.database, pieces)).factory;
  }
  factory->CreateTrack(0);
  world.Frame(1.0 / 60.0);
  const std::size_t objectsPerBuild = world.objectCount();

  double buildSeconds = 0, freeSeconds = 0;
  long faults = 0;
  for (auto _ : state) {
    if (cold) EvictCaches();
    const long f0 = MinorFaults();
    const auto t0 = Clock::now();
    factory->DestroyAllTrackObjects();
    world.Frame(1.0 / 60.0);
    const auto t1 = Clock::now();
    factory->CreateTrack(0);
    world.Frame(1.0 / 60.0);
    const auto t2 = Clock::now();
    faults += MinorFaults() - f0;
    freeSeconds += Seconds(t0, t1);
    buildSeconds += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t0, t2));
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(objectsPerBuild);
  state.counters["build_ms"] = buildSeconds * 1000.0 / n;
  state.counters["free_ms"] = freeSeconds * 1000.0 / n;
  state.counters["faults"] = static_cast<double>(faults) / n;  // page faults a round: memory given back and taken again
  const double perPiece = (buildSeconds + freeSeconds) * 1e6 / n / pieces;
  state.counters["us_per_piece"] = perPiece;
  Samples()[{cold, pieces}].push_back(perPiece);
  state.SetComplexityN(pieces);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

// Back to back: the previous build is still in the caches (the 1,000-piece track fits in this
// machine's 32 MiB last-level cache, the 10,000-piece one does not).
void BM_BuildTrack(benchmark::State& state) { BuildTrack(state, false); }
// As in the game, where a whole stage is played between one build and the next.
void BM_BuildTrackCold(benchmark::State& state) { BuildTrack(state, true); }

// Fixed rounds per length, so the summary reads the same runs as the table. Each round is two
// 60 Hz frames against 50 physics steps a second, so one build frame in three has no step (the
// step after a build registers every collider): whole multiples of three rounds. Enough rounds
// that what many stages do to the memory shows (freed objects used to come back in a more
// scrambled order every round).
BENCHMARK(BM_BuildTrack)->Arg(100)->Iterations(99)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BuildTrack)->Arg(1000)->Iterations(60)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BuildTrack)->Arg(10000)->Iterations(12)->Unit(benchmark::kMillisecond)->UseManualTime();
// Twice the long track: both lengths are past the last-level cache, so their ratio shows how the
// work itself grows with the route, without the cache's step between 1,000 and 10,000.
BENCHMARK(BM_BuildTrack)->Arg(20000)->Iterations(6)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BuildTrackCold)->Arg(1000)->Iterations(21)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BuildTrackCold)->Arg(10000)->Iterations(6)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto& samples = Samples();
  auto compare = [&](bool cold, int small, int large, const char* what) {
    if (!samples.count({cold, small}) || !samples.count({cold, large})) return;
    const double a = Median(samples.at({cold, small})), b = Median(samples.at({cold, large}));
    const double pieces = static_cast<double>(large) / small;
    std::printf("build + free, %d vs %d pieces%s: %.1fx the time (%.2f vs %.2f us per piece; %.0fx is linear)\n",
                large, small, what, pieces * b / a, b, a, pieces);
  };
  // The target: ten times the pieces within ten times the time.
  compare(false, 1000, 10000, "");
  compare(true, 1000, 10000, ", caches cold");
  compare(false, 10000, 20000, ", both past the cache");
  return 0;
}
