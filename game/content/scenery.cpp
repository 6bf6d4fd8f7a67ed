#include "game/content/scenery.h"

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/static_batch.h"
#include "game/content/stage_art.h"

namespace game::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector3;
using engine::World;

// Every stage stays inside this area: routes of up to 60 pieces of 10 units.
constexpr float kMinX = -260, kMaxX = 260, kMinZ = -60, kMaxZ = 520;
constexpr int kDecorations = 60;
// The map's one mesh is laid out in tiles this wide, so the renderer skips the tiles out of view.
constexpr float kTileSize = 130;

struct SceneryStyle {
  const char* name;
  Color ground;
  Color decoration;
  enum class Kind { Clouds, Trees, Crystals } kind;
};

// One part of a decoration, coloured per vertex so a whole map draws as one mesh.
void AddPart(MeshBuilder& into, MeshBuilder part, Color color, Vector3 at, Vector3 scale, Quaternion turn = {}) {
  part.SetColor(color);
  into.Merge(part, at, turn, scale);
}

// Decorations stand far off the road and come out a few dozen pixels wide, and a map holds
// hundreds of them: a few facets each keep the whole map to a few thousand triangles in view.
MeshBuilder Sphere(int longitudes, int latitudes) {
  MeshBuilder b;
  b.AddSphere({}, 0.5f, longitudes, latitudes);
  return b;
}
MeshBuilder Cylinder() {
  MeshBuilder b;
  b.AddCylinder({}, 0.5f, 2.0f, 10);
  return b;
}
MeshBuilder Box() {
  MeshBuilder b;
  b.AddBox({}, {1, 1, 1});
  return b;
}

void AddDecoration(MeshBuilder& into, const SceneryStyle& s, engine::Random& r) {
  const Vector3 at{r.Range(kMinX, kMaxX), 0, r.Range(kMinZ, kMaxZ)};
  switch (s.kind) {
    case SceneryStyle::Kind::Clouds: {
      const float y = r.Range(-7.0f, -3.5f);
      for (int i = 0; i < 4; ++i) {
        const float size = r.Range(3.0f, 6.0f);
        AddPart(into, Sphere(8, 6), s.decoration,
                at + Vector3{r.Range(-4.0f, 4.0f), y + r.Range(-0.5f, 0.8f), r.Range(-2.0f, 2.0f)},
                {size, size * 0.6f, size});
      }
      break;
    }
    case SceneryStyle::Kind::Trees: {
      const float h = r.Range(3.0f, 6.0f);
      AddPart(into, Cylinder(), {0.5f, 0.35f, 0.25f}, at + Vector3{0, -9.0f + h * 0.5f, 0}, {0.5f, h * 0.5f, 0.5f});
      AddPart(into, Sphere(10, 6), s.decoration, at + Vector3{0, -9.0f + h + 1.2f, 0}, {3.2f, 2.8f, 3.2f});
      break;
    }
    case SceneryStyle::Kind::Crystals: {
      for (int i = 0; i < 3; ++i) {
        const float h = r.Range(2.0f, 6.0f);
        AddPart(into, Box(), s.decoration, at + Vector3{r.Range(-1.5f, 1.5f), -9.0f + h * 0.5f, r.Range(-1.5f, 1.5f)},
                {0.8f, h, 0.8f},
                Quaternion::Euler(r.Range(-15.0f, 15.0f), r.Range(0.0f, 90.0f), r.Range(-15.0f, 15.0f)));
      }
      break;
    }
  }
}

engine::PrefabPtr SceneryPrefab(SceneryStyle style, std::uint64_t seed) {
  // The decorations are the same on every visit: built once, from the map's own seed (the game's
  // random numbers are left alone), and shared by every clone.
  std::vector<MeshBuilder> decorations(kDecorations);
  engine::Random r(seed);
  for (MeshBuilder& d : decorations) AddDecoration(d, style, r);
  engine::MeshPtr mesh = engine::MergeByTile(decorations, kTileSize).Build(std::string(style.name) + "Decorations");
  engine::MaterialPtr material =
      MakeMaterial("Decorations", Color::white(), style.kind == SceneryStyle::Kind::Crystals, true);
  return engine::MakePrefab(style.name, [style, mesh, material](World& w, engine::Transform* parent) {
    GameObject* root = w.CreateGameObject(style.name, parent);
    AddMeshChild(w, *root, "Ground", engine::Mesh::Cube(), MakeMaterial("Ground", style.ground), {0, -9.5f, 230},
                 {kMaxX - kMinX + 200, 1, kMaxZ - kMinZ + 200});
    AddMeshChild(w, *root, "Decorations", mesh, material, {});
    return root;
  });
}

}  // namespace

std::vector<engine::PrefabPtr> MakeSceneryPrefabs() {
  // Built once per program: every load of the game scene reuses the same meshes.
  static const std::vector<engine::PrefabPtr> maps{
      SceneryPrefab({"Map_CloudSea", {0.55f, 0.7f, 0.95f}, {1, 1, 1}, SceneryStyle::Kind::Clouds}, 11),
      SceneryPrefab({"Map_Meadow", {0.45f, 0.75f, 0.4f}, {0.35f, 0.7f, 0.35f}, SceneryStyle::Kind::Trees}, 12),
      SceneryPrefab({"Map_Dusk", {0.3f, 0.2f, 0.4f}, {0.75f, 0.4f, 1.0f, 0.85f}, SceneryStyle::Kind::Crystals}, 13),
  };
  return maps;
}

}  // namespace game::content
