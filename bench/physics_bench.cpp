// Cost of one physics step on a long track: N static box colliders in 3 lanes every 2 m along z,
// and the runner (a kinematic body with a capsule trigger) moving along z at 10 m/s, as
// World::Frame(0.02) runs it (FixedUpdate, the physics step, trigger dispatch). The step should
// cost about the same whatever the track's length.
#include <benchmark/benchmark.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr float kSpeed = 10.0f;

struct RunnerMover : engine::Behaviour {
  float trackLength = 0;
  void FixedUpdate() override {
    engine::Vector3 p = transform().position();
    p.z += kSpeed * world().time.deltaTime();
    if (p.z > trackLength) p.z = 0;  // back to the start: a teleport, as when a new run begins
    transform().set_position(p);
  }
};

struct ContactCounter : engine::Behaviour {
  std::int64_t enters = 0;
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
};

struct Track {
  engine::World world;
  ContactCounter* counter = nullptr;

  Track(int count, bool triggers, bool runnerMoves) {
    for (int i = 0; i < count; ++i) {
      engine::GameObject* go = world.CreateGameObject("Gate");
      go->transform().set_position({2.0f * static_cast<float>(i % 3 - 1), 0, 2.0f * static_cast<float>(i / 3)});
      auto* box = go->AddComponent<engine::BoxCollider>();
      box->set_size({1.5f, 2.0f, 0.5f});
      box->set_isTrigger(triggers);
    }
    engine::GameObject* runner = world.CreateGameObject("Runner");
    runner->transform().set_position({0, 0, -1});
    runner->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    auto* capsule = runner->AddComponent<engine::CapsuleCollider>();
    capsule->set_radius(0.4f);
    capsule->set_height(1.8f);
    capsule->set_isTrigger(true);
    counter = runner->AddComponent<ContactCounter>();
    if (runnerMoves) runner->AddComponent<RunnerMover>()->trackLength = 2.0f * static_cast<float>(count / 3);
    // Build everything and let the broadphase settle its static tree.
    for (int i = 0; i < 200; ++i) world.Frame(0.02);
  }
};

void RunTrack(benchmark::State& state, bool triggers, bool runnerMoves) {
  engine::Debug::SetStderrEnabled(false);
  Track track(static_cast<int>(state.range(0)), triggers, runnerMoves);
  const std::int64_t before = track.counter->enters;
  for (auto _ : state) track.world.Frame(0.02);
  state.counters["enters_per_step"] = benchmark::Counter(
      static_cast<double>(track.counter->enters - before) / static_cast<double>(state.iterations()));
  state.counters["pairs"] = static_cast<double>(engine::PhysicsSystem::Of(track.world).touchingPairCount());
}

void BM_StepStaticTriggers(benchmark::State& state) { RunTrack(state, true, true); }
void BM_StepStaticSolids(benchmark::State& state) { RunTrack(state, false, true); }
void BM_StepRunnerStanding(benchmark::State& state) { RunTrack(state, true, false); }

}  // namespace

BENCHMARK(BM_StepStaticTriggers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepStaticSolids)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepRunnerStanding)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
