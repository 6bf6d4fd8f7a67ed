#include "game/content/scenery.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/content/stage_art.h"
#include "game/util/floating_tweener.h"

namespace game::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Mesh;
using engine::Vector3;
using engine::World;

// Every stage stays inside this area: routes of up to 60 pieces of 10 units.
constexpr float kMinX = -260, kMaxX = 260, kMinZ = -60, kMaxZ = 520;

struct SceneryStyle {
  const char* name;
  Color ground;
  Color decoration;
  Color accent;
  enum class Kind { Clouds, Trees, Crystals } kind;
};

void AddDecoration(World& w, GameObject& root, const SceneryStyle& s, engine::Random& r) {
  const Vector3 at{r.Range(kMinX, kMaxX), 0, r.Range(kMinZ, kMaxZ)};
  GameObject* group = w.CreateGameObject("Decoration", &root.transform());
  switch (s.kind) {
    case SceneryStyle::Kind::Clouds: {
      group->transform().set_localPosition({at.x, r.Range(-7.0f, -3.5f), at.z});
      const auto m = MakeMaterial("Cloud", s.decoration, false, true);
      for (int i = 0; i < 4; ++i) {
        const float size = r.Range(3.0f, 6.0f);
        AddMeshChild(w, *group, "Puff", Mesh::Sphere(), m, {r.Range(-4.0f, 4.0f), r.Range(-0.5f, 0.8f), r.Range(-2.0f, 2.0f)},
                     {size, size * 0.6f, size});
      }
      group->AddComponent<FloatingTweener>();
      break;
    }
    case SceneryStyle::Kind::Trees: {
      group->transform().set_localPosition({at.x, -9.0f, at.z});
      const float h = r.Range(3.0f, 6.0f);
      AddMeshChild(w, *group, "Trunk", Mesh::Cylinder(), MakeMaterial("Trunk", {0.5f, 0.35f, 0.25f}), {0, h * 0.5f, 0},
                   {0.5f, h * 0.5f, 0.5f});
      AddMeshChild(w, *group, "Crown", Mesh::Sphere(), MakeMaterial("Crown", s.decoration), {0, h + 1.2f, 0},
                   {3.2f, 2.8f, 3.2f});
      break;
    }
    case SceneryStyle::Kind::Crystals: {
      group->transform().set_localPosition({at.x, -9.0f, at.z});
      const auto m = MakeMaterial("Crystal", s.decoration, true, true);
      for (int i = 0; i < 3; ++i) {
        const float h = r.Range(2.0f, 6.0f);
        AddMeshChild(w, *group, "Shard", Mesh::Cube(), m, {r.Range(-1.5f, 1.5f), h * 0.5f, r.Range(-1.5f, 1.5f)},
                     {0.8f, h, 0.8f}, {r.Range(-15.0f, 15.0f), r.Range(0.0f, 90.0f), r.Range(-15.0f, 15.0f)});
      }
      break;
    }
  }
}

engine::PrefabPtr SceneryPrefab(SceneryStyle style, std::uint64_t seed) {
  return engine::MakePrefab(style.name, [style, seed](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject(style.name, parent);
    AddMeshChild(w, *root, "Ground", Mesh::Cube(), MakeMaterial("Ground", style.ground), {0, -9.5f, 230},
                 {kMaxX - kMinX + 200, 1, kMaxZ - kMinZ + 200});
    // The scenery's own seed, so it looks the same on every visit and leaves the game's random alone.
    engine::Random r(seed);
    for (int i = 0; i < 60; ++i) AddDecoration(w, *root, style, r);
    return root;
  });
}

}  // namespace

std::vector<engine::PrefabPtr> MakeSceneryPrefabs() {
  return {
      SceneryPrefab({"Map_CloudSea", {0.55f, 0.7f, 0.95f}, {1, 1, 1}, {1, 0.9f, 0.5f}, SceneryStyle::Kind::Clouds}, 11),
      SceneryPrefab({"Map_Meadow", {0.45f, 0.75f, 0.4f}, {0.35f, 0.7f, 0.35f}, {1, 0.8f, 0.9f}, SceneryStyle::Kind::Trees},
                    12),
      SceneryPrefab({"Map_Dusk", {0.3f, 0.2f, 0.4f}, {0.75f, 0.4f, 1.0f, 0.85f}, {1, 0.5f, 0.3f},
                     SceneryStyle::Kind::Crystals},
                    13),
  };
}

}  // namespace game::content
