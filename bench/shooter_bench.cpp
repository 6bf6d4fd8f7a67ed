// Cost of a shooter run: one frame of one physics step (0.02 s) with about 200 projectiles in
// flight and 500 track objects along the road (spinning and travelling objects, upgrade gates,
// coins, saws and enemies), the runner moving through them with six automatic shooters (and the
// same shots over an empty road, for the shots' own share); and
// the whole life of 10,000 projectiles (cloned from the shot template, flown, expired), and their
// cloning and destruction alone. Shots are cloned and destroyed, not pooled: these figures say
// what that costs.
#include <benchmark/benchmark.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "game/content/shooter_templates.h"
#include "game/running/auto_projectile_shooter.h"
#include "game/running/coin_object.h"
#include "game/running/enemy.h"
#include "game/running/i_runner.h"
#include "game/running/obstacle.h"
#include "game/running/projectile.h"
#include "game/running/runner_collision_detector.h"
#include "game/running/runner_money.h"
#include "game/running/track_object.h"
#include "game/running/upgrade_gate.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr double kStep = 0.02;

// A runner on a straight road: moves forward at 9 a second and starts over at the end.
struct BenchRunner : engine::Behaviour, game::IRunner {
  float trackLength = 0;
  bool running = true;
  bool moving = true;
  bool IsRunning() const override { return running; }
  Vector3 RunningPosition() const override { return transform().GetChild(0)->position(); }
  void OnGameStart() override {}
  void OnGameFinish() override {}
  void SetNextNode(game::ITrackNode*) override {}
  void OnArrivalAtNode() override {}
  void FixedUpdate() override {
    if (!moving) return;
    Vector3 p = transform().position();
    p.z += 9.0f * world().time.deltaTime();
    if (p.z > trackLength) p.z = 0;
    transform().set_position(p);
  }
};

engine::PrefabPtr ShotTemplate(engine::World& w) {
  game::content::RegisterShooterTemplates(w);
  return w.resources.Load(game::content::kShotTemplateName);
}

GameObject* AddObject(engine::World& w, int i) {
  GameObject* go = w.CreateGameObject("Object");
  go->transform().set_position({1.2f * static_cast<float>(i % 3 - 1), 0, 5.0f * static_cast<float>(i)});
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->set_isTrigger(true);
  box->set_size({1.6f, 2.5f, 0.5f});
  switch (i % 6) {
    case 0: {  // spinning, blocking, upgrading
      auto* t = go->AddComponent<game::TrackObject>();
      t->isRotate = true;
      t->rotateSpeed = {0, 90, 0};
      t->upgradeRunner = true;
      t->upgrade = game::TrackObject::Upgrade::MoneyInteger;
      t->upgradeValueIncrement = 1;
      t->blockProjectile = true;
      break;
    }
    case 1: {  // sliding across the road and back
      auto* t = go->AddComponent<game::TrackObject>();
      t->isMoving = true;
      t->isRoundTrip = true;
      t->moveSpeed = 2;
      t->destination = go->transform().position() + Vector3{2, 0, 0};
      break;
    }
    case 2: {
      auto* g = go->AddComponent<game::UpgradeGate>();
      g->upgrade = game::Upgrade::FireRate;
      g->defaultValue = 10;
      g->valueIncrement = 1;
      break;
    }
    case 3: go->AddComponent<game::CoinObject>(); break;
    case 4: go->AddComponent<game::Obstacle>()->moneyDecrement = 1; break;
    default: {
      auto* e = go->AddComponent<game::Enemy>();
      e->defaultHealth = 1000000;  // it stays for the whole benchmark
      break;
    }
  }
  return go;
}

struct ShooterRun {
  engine::World world;
  BenchRunner* runner = nullptr;

  ShooterRun(int objects, float period) {
    engine::PrefabPtr shot = ShotTemplate(world);
    for (int i = 0; i < objects; ++i) AddObject(world, i);
    GameObject* root = world.CreateGameObject("Runner");
    runner = root->AddComponent<BenchRunner>();
    runner->trackLength = 5.0f * static_cast<float>(objects);
    root->AddComponent<game::RunnerMoney>();
    GameObject* character = world.CreateGameObject("Character", &root->transform());
    auto* capsule = character->AddComponent<engine::CapsuleCollider>();
    capsule->set_isTrigger(true);
    capsule->set_radius(0.35f);
    capsule->set_height(1.8f);
    character->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    character->AddComponent<game::RunnerCollisionDetector>();
    world.Frame(kStep);
    // Two guns at the objects' height, whose shots hit what stands in the lane, and four over
    // them, whose shots fly their whole life past everything.
    for (int i = 0; i < 6; ++i) {
      auto* s = root->AddComponent<game::AutoProjectileShooter>();
      const float height = i < 2 ? 0.6f : 2.0f;
      s->SetProjectile(shot, period, {0.4f * static_cast<float>(i % 4) - 0.6f, height, 0}, 1, 30);
    }
    // Let the shots fill the air: after 2 s as many expire as are fired.
    for (int i = 0; i < 100; ++i) world.Frame(kStep);
  }
};

void BM_ShooterStep(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  // The four high guns at 0.0304 s: 132 shots a second living 1.52 s, about 200 in the air,
  // and the low ones' shots on top until they hit something.
  ShooterRun run(static_cast<int>(state.range(0)), 0.0304f);
  double live = 0;
  for (auto _ : state) {
    run.world.Frame(kStep);
    state.PauseTiming();
    live += static_cast<double>(run.world.FindObjectsOfType<game::Projectile>().size());
    state.ResumeTiming();
  }
  state.counters["projectiles"] = live / static_cast<double>(state.iterations());
  state.counters["colliders"] = static_cast<double>(engine::PhysicsSystem::Of(run.world).colliderCount());
}

// 10,000 shots fired by 50 guns side by side, one shot a frame each for 200 frames, and flown
// until the last one expired: cloning, flight and removal.
void BM_FireAndExpire(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  constexpr int kGuns = 50, kFrames = 200;
  double left = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    engine::PrefabPtr shot = ShotTemplate(*world);
    GameObject* root = world->CreateGameObject("Runner");
    auto* runner = root->AddComponent<BenchRunner>();
    runner->moving = false;
    world->CreateGameObject("Character", &root->transform());
    for (int i = 0; i < kGuns; ++i)
      root->AddComponent<game::AutoProjectileShooter>()->SetProjectile(
          shot, 0.001f, {0.5f * static_cast<float>(i), 1, 0}, 1, 30);
    world->Frame(kStep);
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) world->Frame(kStep);
    runner->running = false;
    // Each lives 1.5 s of physics steps: 80 steps see the last one go.
    for (int frame = 0; frame < 80; ++frame) world->Frame(kStep);
    state.PauseTiming();
    left += static_cast<double>(world->FindObjectsOfType<game::Projectile>().size());
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kGuns * kFrames);
  state.counters["left_flying"] = left / static_cast<double>(state.iterations());
}

// Cloning and destroying alone: 10,000 shots made and removed within one frame each.
void BM_CloneAndDestroy(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  constexpr int kShots = 10000;
  engine::World world;
  engine::PrefabPtr shot = ShotTemplate(world);
  world.Frame(kStep);
  for (auto _ : state) {
    for (int frame = 0; frame < kShots / 50; ++frame) {
      for (int i = 0; i < 50; ++i)
        world.Destroy(world.Instantiate(shot, Vector3{0.05f * static_cast<float>(i), 1, 0},
                                        engine::Quaternion::identity()));
      world.Frame(kStep);
    }
  }
  state.SetItemsProcessed(state.iterations() * kShots);
}

}  // namespace

BENCHMARK(BM_ShooterStep)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FireAndExpire)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CloneAndDestroy)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
