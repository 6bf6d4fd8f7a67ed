// The items' idle motion as a stage has it: N pick-ups laid along a road under the track's
// "Objects" folder, every fourth one turned on a curve, each with a look that bobs in world y
// and spins (FloatingAndRotationTweener) and a few meshes under it. One World::Frame at 60 fps;
// the time is almost all the tween system turning world targets into the looks' local values.
#include <benchmark/benchmark.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/util/floating_and_rotation_tweener.h"

namespace {

void BM_ItemLooks(benchmark::State& state) {
  engine::Debug::SetStderrEnabled(false);
  const int count = static_cast<int>(state.range(0));
  engine::World world;
  engine::GameObject* track = world.CreateGameObject("Track");
  engine::GameObject* objects = world.CreateGameObject("Objects", &track->transform());
  for (int i = 0; i < count; ++i) {
    engine::GameObject* item = world.CreateGameObject("Item", &objects->transform());
    item->transform().set_position({(i % 3 - 1) * 1.5f, 0, 10.0f * static_cast<float>(i / 3)});
    if (i % 4 == 3) item->transform().set_rotation(engine::Quaternion::Euler(0, 45, 0));
    engine::GameObject* look = world.CreateGameObject("Look", &item->transform());
    look->transform().set_localPosition({0, 1.0f, 0});
    for (int part = 0; part < 2; ++part) {
      engine::GameObject* mesh = world.CreateGameObject("Part", &look->transform());
      mesh->transform().set_localPosition({0.25f * static_cast<float>(part), 0, 0});
      mesh->AddComponent<engine::MeshFilter>()->set_mesh(engine::Mesh::Cube());
      mesh->AddComponent<engine::MeshRenderer>();
    }
    look->AddComponent<game::FloatingAndRotationTweener>();
  }
  world.Frame(1.0 / 60);  // the looks start their tweens
  for (auto _ : state) {
    world.Frame(1.0 / 60);
    // What a renderer asks of each frame: the parts' world poses.
    for (engine::Transform* item : objects->transform().children())
      benchmark::DoNotOptimize(item->children().front()->children().front()->position());
  }
  state.counters["items"] = count;
}

}  // namespace

BENCHMARK(BM_ItemLooks)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
