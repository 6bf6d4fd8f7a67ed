// Culling: which boxes a camera's view takes in, boxes carried into the world by drawn
// placements, and big merged meshes cut into clusters that still draw every triangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/draw_transform.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_clusters.h"
#include "engine/render/static_batch.h"
#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// A 60-degree camera at the origin looking down +z, far plane at 100, on a portrait screen.
Camera& MakeCamera(HeadlessWorld& w) {
  w->screen.width = 540;
  w->screen.height = 960;
  auto* cam = w->CreateGameObject("Camera")->AddComponent<Camera>();
  cam->farClipPlane = 100;
  return *cam;
}

Frustum ViewOf(const Camera& cam) { return Frustum::FromViewProjection(cam.projectionMatrix() * cam.viewMatrix()); }

Bounds Box(Vector3 center, Vector3 size) { return Bounds(center, size); }

}  // namespace

TEST(Frustum, TakesInWhatTheCameraCanSeeAndNothingWhollyOutside) {
  HeadlessWorld w;
  Camera& cam = MakeCamera(w);
  // At 20 ahead the portrait view reaches about 11.5 up and 6.5 to each side.
  struct Case {
    const char* what;
    Bounds box;
    bool seen;
  } cases[] = {
      {"ahead, inside", Box({0, 0, 20}, {1, 1, 1}), true},
      {"off to the right", Box({12, 0, 20}, {1, 1, 1}), false},
      {"straddling the right edge", Box({7, 0, 20}, {2, 2, 2}), true},
      {"above the top edge", Box({0, 14, 20}, {1, 1, 1}), false},
      {"behind the camera", Box({0, 0, -5}, {1, 1, 1}), false},
      {"round the camera", Box({0, 0, 0}, {4, 4, 4}), true},
      {"between eye and near plane", Box({0, 0, 0.1f}, {0.05f, 0.05f, 0.05f}), false},
      {"beyond the far plane", Box({0, 0, 150}, {10, 10, 10}), false},
      {"straddling the far plane", Box({0, 0, 100}, {10, 10, 10}), true},
      {"flat, facing the camera", Box({0, 0, 30}, {2, 2, 0}), true},
      {"huge ground below", Box({0, -9.5f, 230}, {720, 1, 780}), true},
  };
  const Frustum view = ViewOf(cam);
  for (const Case& c : cases) EXPECT_EQ(view.Intersects(c.box), c.seen) << c.what;

  // Turned round, the camera sees what was behind it; an orthographic one sees a box.
  cam.transform().set_localRotation(Quaternion::Euler(0, 180, 0));
  EXPECT_TRUE(ViewOf(cam).Intersects(Box({0, 0, -20}, {1, 1, 1})));
  EXPECT_FALSE(ViewOf(cam).Intersects(Box({0, 0, 20}, {1, 1, 1})));
  cam.transform().set_localRotation({});
  cam.orthographic = true;
  cam.orthographicSize = 5;
  EXPECT_TRUE(ViewOf(cam).Intersects(Box({2.5f, 4.5f, 50}, {1, 1, 1})));
  EXPECT_FALSE(ViewOf(cam).Intersects(Box({4, 0, 50}, {1, 1, 1}))) << "half-width is 5 * 9/16";
}

TEST(Frustum, ChildBoundsFollowAMovedScaledParent) {
  HeadlessWorld w;
  Camera& cam = MakeCamera(w);
  GameObject* parent = w->CreateGameObject("Parent");
  GameObject* child = w->CreateGameObject("Child", &parent->transform());
  child->transform().set_localPosition({0, 0, 2});
  const Bounds unitCube = Mesh::Cube()->bounds();
  const auto seen = [&] { return ViewOf(cam).Intersects(WorldBounds(DrawTransform::Of(child->transform()).matrix, unitCube)); };

  parent->transform().set_localPosition({0, 0, 20});
  EXPECT_TRUE(seen());
  parent->transform().set_localPosition({30, 0, 20});
  EXPECT_FALSE(seen()) << "moved out of view with its parent";
  parent->transform().set_localScale({80, 1, 1});
  EXPECT_TRUE(seen()) << "stretched back into view: the box grows with the scale";
  parent->transform().set_localScale({1, 1, 1});
  parent->transform().set_localPosition({0, 0, 0});
  parent->transform().set_localRotation(Quaternion::Euler(0, 180, 0));
  EXPECT_FALSE(seen()) << "turned round behind the camera";

  // A turned placement: the world box holds every turned corner.
  const glm::mat4 m = DrawTransform::Of(child->transform()).matrix;
  const Bounds box = WorldBounds(m, unitCube);
  for (float x : {-0.5f, 0.5f})
    for (float y : {-0.5f, 0.5f})
      for (float z : {-0.5f, 0.5f}) {
        const glm::vec4 p = m * glm::vec4(x, y, z, 1);
        EXPECT_TRUE(Box(box.center, box.size() + Vector3{1e-4f, 1e-4f, 1e-4f}).Contains({p.x, p.y, p.z}));
      }
}

namespace {

using Triangle = std::array<float, 9>;

// Every triangle of the index range as its corners, so two meshes can be compared by what they
// draw rather than by how their vertices are numbered.
std::vector<Triangle> TrianglesOf(const Mesh& m, std::uint32_t start, std::uint32_t count) {
  std::vector<Triangle> out;
  const auto& v = m.vertices();
  const auto& t = m.triangles();
  for (std::uint32_t i = start; i + 2 < start + count; i += 3) {
    Triangle tri;
    for (int k = 0; k < 3; ++k) {
      const Vector3 p = v[t[i + static_cast<std::uint32_t>(k)]];
      tri[static_cast<std::size_t>(k * 3)] = p.x, tri[static_cast<std::size_t>(k * 3 + 1)] = p.y,
                                  tri[static_cast<std::size_t>(k * 3 + 2)] = p.z;
    }
    out.push_back(tri);
  }
  return out;
}

// Sixty spheres scattered over a map, each its own part, as the scenery builds them.
std::vector<MeshBuilder> ScatteredParts() {
  std::vector<MeshBuilder> parts(60);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const float x = static_cast<float>((i * 37) % 500) - 250, z = static_cast<float>((i * 53) % 560) - 50;
    parts[i].AddSphere({x, -5, z}, 2.5f, 12, 8);
  }
  return parts;
}

}  // namespace

TEST(MeshClusters, CoverTheSubMeshInOrderAndFallOnTheParts) {
  MeshBuilder inOrder;
  for (const MeshBuilder& p : ScatteredParts()) inOrder.Merge(p);
  const MeshPtr scattered = inOrder.Build("Scattered");
  const MeshPtr tiled = MergeByTile(ScatteredParts(), 130).Build("Tiled");

  for (const MeshPtr& mesh : {scattered, tiled}) {
    const SubMesh whole = mesh->subMeshes()[0];
    const std::vector<MeshCluster> clusters = SplitIntoClusters(*mesh, whole);
    ASSERT_GT(clusters.size(), 1u) << mesh->name;
    std::uint32_t next = whole.indexStart;
    for (const MeshCluster& c : clusters) {
      EXPECT_EQ(c.indexStart, next) << mesh->name << ": runs follow each other without gaps";
      EXPECT_EQ(c.indexCount % 3, 0u);
      next += c.indexCount;
      // Each run's box is small next to the map and holds its triangles.
      EXPECT_LE(std::max({c.bounds.size().x, c.bounds.size().y, c.bounds.size().z}),
                std::max({mesh->bounds().size().x, mesh->bounds().size().z}) * 0.25f + 1e-3f);
      for (const Triangle& t : TrianglesOf(*mesh, c.indexStart, c.indexCount))
        for (int k = 0; k < 3; ++k)
          EXPECT_TRUE(Box(c.bounds.center, c.bounds.size() + Vector3{1e-3f, 1e-3f, 1e-3f})
                          .Contains({t[static_cast<std::size_t>(k * 3)], t[static_cast<std::size_t>(k * 3 + 1)],
                                     t[static_cast<std::size_t>(k * 3 + 2)]}));
    }
    EXPECT_EQ(next, whole.indexStart + whole.indexCount) << mesh->name << ": the runs cover every index";
  }
  // Merged tile by tile, neighbours share runs: fewer clusters than one per scattered part.
  EXPECT_LT(SplitIntoClusters(*tiled, tiled->subMeshes()[0]).size(),
            SplitIntoClusters(*scattered, scattered->subMeshes()[0]).size());

  // Small meshes stay one run, whatever their spread.
  const MeshPtr small = Mesh::Sphere();
  const auto one = SplitIntoClusters(*small, small->subMeshes()[0]);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].indexCount, small->subMeshes()[0].indexCount);
  EXPECT_EQ(one[0].bounds, small->bounds());
}

TEST(StaticBatch, MergedTileByTileDrawsTheSameTriangles) {
  MeshBuilder inOrder;
  for (const MeshBuilder& p : ScatteredParts()) inOrder.Merge(p);
  const MeshPtr before = inOrder.Build();
  const MeshPtr after = MergeByTile(ScatteredParts(), 130).Build();
  ASSERT_EQ(after->triangleCount(), before->triangleCount());
  EXPECT_EQ(after->vertexCount(), before->vertexCount());
  std::vector<Triangle> a = TrianglesOf(*before, 0, static_cast<std::uint32_t>(before->triangles().size()));
  std::vector<Triangle> b = TrianglesOf(*after, 0, static_cast<std::uint32_t>(after->triangles().size()));
  EXPECT_NE(a, b) << "the parts were regrouped";
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b) << "every triangle, corners in the same winding";
  EXPECT_EQ(after->bounds(), before->bounds());
}
