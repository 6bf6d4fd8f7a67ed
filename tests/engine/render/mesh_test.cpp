// Meshes: the primitives' geometry, the builder's shapes and transforms, and refused input.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "tests/support/headless_world.h"

using namespace engine;

namespace {

// Signed volume by the divergence theorem: positive only when every face winds outwards.
float SignedVolume(const Mesh& m) {
  const auto& v = m.vertices();
  const auto& t = m.triangles();
  float volume = 0;
  // The triangle and the origin span a tetrahedron with signed volume a·(b×c)/6. On a closed mesh
  // the parts outside the surface cancel, so the sum does not depend on where the mesh sits. On an
  // open mesh it would, which is why those cases skip this check.
  for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    volume += Vector3::Dot(v[t[i]], Vector3::Cross(v[t[i + 1]], v[t[i + 2]])) / 6.0f;
  return volume;
}

// Every index in range, every face with area, every face agreeing with its vertex normals.
void ExpectConsistent(const Mesh& m) {
  const auto& v = m.vertices();
  const auto& n = m.normals();
  const auto& t = m.triangles();
  // These are ASSERTs because the loops below use vertex indices to read the normals. A failing
  // ASSERT returns from this helper only, so the calling test still runs on.
  ASSERT_EQ(n.size(), v.size());
  ASSERT_EQ(m.uv().size(), v.size());
  ASSERT_EQ(t.size() % 3, 0u);
  for (const Vector3& normal : n) EXPECT_NEAR(normal.magnitude(), 1.0f, 1e-4f);
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    // The range checks have to come before the cross product, which reads the vertices through
    // these indices.
    ASSERT_LT(t[i], v.size());
    ASSERT_LT(t[i + 1], v.size());
    ASSERT_LT(t[i + 2], v.size());
    // The cross product of two edges points to the side the winding faces, and its length is twice
    // the triangle's area, so one vector serves both the area check and the facing check.
    const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    ASSERT_GT(face.sqrMagnitude(), 0.0f) << "degenerate triangle " << i / 3;
    // A positive dot product means less than 90 degrees between face and normal. That lets smooth
    // normals on round shapes lean away from the flat face without failing.
    for (int k = 0; k < 3; ++k)
      EXPECT_GT(Vector3::Dot(face, n[t[i + static_cast<std::size_t>(k)]]), 0.0f) << "triangle " << i / 3 << " faces away";
  }
}

}  // namespace

TEST(Mesh, PrimitivesHaveTheirSizeCountsAndOutwardFaces) {
  struct Case {
    PrimitiveType type;
    const char* name;
    int vertices;
    int triangles;
    Vector3 min, max;
    float volume;  // 0 for open shapes
  };
  const float pi = 3.14159265f;
  // The counts follow from the layout: the cube has 6 faces of 4 own corners (24) and 2 triangles
  // each (12), the plane is 11 x 11 vertices around 10 x 10 cells of 2 triangles (200). The
  // capsule's volume is a cylinder of radius 0.5 and height 1 plus one whole sphere from its two
  // caps.
  const Case cases[] = {
      {PrimitiveType::Cube, "Cube", 24, 12, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1.0f},
      {PrimitiveType::Quad, "Quad", 4, 2, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 0},
      {PrimitiveType::Plane, "Plane", 121, 200, {-5, 0, -5}, {5, 0, 5}, 0},
      {PrimitiveType::Cylinder, "Cylinder", 102, 96, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, pi * 0.25f * 2},
      {PrimitiveType::Sphere, "Sphere", 425, 720, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 4.0f / 3 * pi * 0.125f},
      {PrimitiveType::Capsule, "Capsule", 450, 768, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f},
       pi * 0.25f + 4.0f / 3 * pi * 0.125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshPtr m = Mesh::Primitive(c.type);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, c.name);
    EXPECT_EQ(m->vertexCount(), c.vertices);
    EXPECT_EQ(m->triangleCount(), c.triangles);
    ExpectConsistent(*m);
    for (int axis = 0; axis < 3; ++axis) {
      auto get = [axis](Vector3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
      // The tolerance is tight even for the round shapes, so their bounds have to reach the full
      // radius on each axis although the surface is made of flat facets.
      EXPECT_NEAR(get(m->bounds().min()), get(c.min), 1e-5f);
      EXPECT_NEAR(get(m->bounds().max()), get(c.max), 1e-5f);
    }
    if (c.volume > 0) {
      // Flat facets enclose slightly less than the true curved shape, hence 3 percent: for the
      // sphere, 0.5236 give or take about 0.0157.
      EXPECT_NEAR(SignedVolume(*m), c.volume, c.volume * 0.03f);
    }
    ASSERT_EQ(m->subMeshes().size(), 1u);
    // The single submesh has to span the whole index list, or part of the primitive would belong
    // to no submesh.
    EXPECT_EQ(m->subMeshes()[0].indexCount, m->triangles().size());
    EXPECT_EQ(Mesh::Primitive(c.type), m) << "primitives are shared assets";
  }
  // The card-like quad faces a camera looking down +z; the plane faces up.
  EXPECT_EQ(Mesh::Quad()->normals()[0], Vector3::back());
  EXPECT_EQ(Mesh::Plane()->normals()[0], Vector3::up());
}

TEST(MeshBuilder, TransformsMergesAndSplitsIntoSubMeshes) {
  MeshBuilder b;
  // A box 2 wide around the origin reaches from x = -1 to 1, which gives the lower bound checked
  // below.
  b.AddBox(Vector3::zero(), {2, 1, 1});
  // The split has to come before the merge: indices added from here on belong to the second
  // submesh.
  b.BeginSubMesh();
  // Doubling the sphere's radius of 0.5 to 1 around x = 3 makes it end at x = 4 and y = 1, while
  // the box only reaches y = 0.5. Both upper bounds therefore prove that the scale and offset were
  // applied to the merged part.
  b.Merge(*Mesh::Sphere(), {3, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  MeshPtr m = b.Build("piece");
  ExpectConsistent(*m);
  EXPECT_EQ(m->vertexCount(), 24 + Mesh::Sphere()->vertexCount());
  EXPECT_NEAR(m->bounds().min().x, -1.0f, 1e-5f);
  EXPECT_NEAR(m->bounds().max().x, 4.0f, 1e-5f);
  EXPECT_NEAR(m->bounds().max().y, 1.0f, 1e-5f);
  ASSERT_EQ(m->subMeshes().size(), 2u);
  // The box's 12 triangles take 36 indices, so the sphere's range starts at 36.
  EXPECT_EQ(m->subMeshes()[0], (SubMesh{0, 36}));
  EXPECT_EQ(m->subMeshes()[1].indexStart, 36u);
  EXPECT_EQ(m->subMeshes()[1].indexCount, Mesh::Sphere()->triangles().size());
  EXPECT_TRUE(m->colors().empty()) << "no colours unless some were given";

  // A mirrored copy (a left-hand track piece from a right-hand one) keeps facing outwards.
  MeshBuilder mirror;
  mirror.AddCylinder({1, 0, 0}, 0.5f, 2.0f);
  // One negative scale factor turns the winding of every triangle around, so the builder has to
  // reverse the index order as well to keep the faces outside.
  mirror.ApplyTransform({0, 0, 0}, Quaternion::identity(), {-1, 1, 2});
  mirror.SetColor(Color::red());
  MeshPtr mirrored = mirror.Build();
  ExpectConsistent(*mirrored);
  // The consistency check alone would also pass if winding and normals were both inside out. The
  // sign of the volume rules that out.
  EXPECT_GT(SignedVolume(*mirrored), 0.0f);
  EXPECT_NEAR(mirrored->bounds().center.x, -1.0f, 1e-5f);
  ASSERT_EQ(mirrored->colors().size(), static_cast<std::size_t>(mirrored->vertexCount()));
  EXPECT_EQ(mirrored->colors()[0], Color::red());

  // Recalculated normals of a flat grid all point up, whatever was given before.
  MeshBuilder grid;
  grid.AddGrid(Vector3::zero(), {4, 4}, 2, 2);
  // Mirroring along z would leave the grid facing down unless the winding is flipped too.
  // Recalculated normals come from the winding, so they point up only if that flip happened.
  grid.ApplyTransform({}, Quaternion::identity(), {1, 1, -1});
  grid.RecalculateNormals();
  for (const Vector3& n : grid.normals()) EXPECT_NEAR(n.y, 1.0f, 1e-5f);
}

TEST(Mesh, RefusesInconsistentDataWithAnErrorAndKeepsItsState) {
  testing_support::HeadlessWorld w;  // captures the log
  Mesh m("broken");
  // The vertices go in first because the triangle indices are checked against their count.
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  ASSERT_TRUE(m.SetTriangles({0, 1, 2}));
  // The version taken here, after the valid setup, is the mark that the refused calls below must
  // not move.
  const std::uint64_t version = m.version();

  // Index 3 is the first one past the valid 0 to 2. The calls after it fail for other reasons: two
  // indices are no whole triangle, one normal cannot serve three vertices, and a submesh of 6
  // indices exceeds the 3 present.
  EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
  EXPECT_TRUE(w.log().ContainsFragment("index 3 is out of range for 3 vertices"));
  EXPECT_FALSE(m.SetTriangles({0, 1}));
  EXPECT_FALSE(m.SetNormals({Vector3::up()}));
  EXPECT_FALSE(m.SetSubMeshes({{0, 6}}));
  EXPECT_EQ(m.triangleCount(), 1);
  EXPECT_EQ(m.version(), version) << "refused changes are not changes";

  m.RecalculateNormals();
  EXPECT_GT(m.version(), version);
  // The winding decides the direction: the edges (0,1,0) and (1,0,0) have the cross product
  // (0,0,-1), which is back.
  EXPECT_EQ(m.normals()[0], Vector3::back());

  // Shrinking the vertex list drops the attributes and triangles that no longer fit.
  m.SetVertices({{0, 0, 0}, {1, 1, 1}});
  EXPECT_TRUE(m.normals().empty());
  EXPECT_EQ(m.triangleCount(), 0);
  EXPECT_TRUE(w.log().ContainsFragment("triangles point past the 2 new vertices"));
  EXPECT_EQ(m.bounds(), Bounds::FromMinMax({0, 0, 0}, {1, 1, 1}));

  MeshBuilder b;
  // With a single vertex only index 0 is valid, so both calls below name vertices that do not
  // exist. The final counts show that neither they nor the refused sphere left anything half
  // added.
  b.AddVertex({0, 0, 0});
  EXPECT_FALSE(b.AddTriangle(0, 1, 2));
  EXPECT_FALSE(b.AddQuad(0, 0, 0, 9));
  b.AddSphere(Vector3::zero(), -1.0f);
  EXPECT_EQ(b.indexCount(), 0);
  EXPECT_EQ(b.vertexCount(), 1);
  EXPECT_TRUE(w.log().ContainsFragment("a sphere needs a positive radius"));
}
