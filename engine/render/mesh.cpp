/*
 * Guards the mesh's arrays: setters check counts and indices before storing, and a refused list
 * leaves both the data and the version as they were. Fill a mesh in order, positions first, then
 * attributes and triangles, then sub-meshes, because each step is checked against what is already
 * stored. Storing new triangles also resets the sub-meshes. The built-in primitives are made with
 * MeshBuilder and handed out as shared pointers.
 */
#include "engine/render/mesh.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/render/mesh_builder.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  const std::size_t n = vertices_.size();
  // Attributes survive when the count is unchanged, so after moving vertices the old normals stay
  // until RecalculateNormals() is called.
  if (normals_.size() != n) normals_.clear();
  if (uv_.size() != n) uv_.clear();
  if (colors_.size() != n) colors_.clear();
  // One bad index drops the whole list: going from 4 to 3 vertices with {0, 1, 2, 0, 2, 3} loses
  // both triangles, since index 3 is now past the end. The sub-meshes go too, as their ranges
  // refer to that list. The loop must stop there, because clearing the list invalidates its
  // iterators.
  for (std::uint32_t i : triangles_) {
    if (i >= n) {
      Debug::LogWarning(fmt::format("Mesh '{}': the triangles point past the {} new vertices and were dropped", name, n));
      triangles_.clear();
      subMeshes_.clear();
      break;
    }
  }
  RecalculateBounds();
  Touch();
}

namespace {

template <class T>
bool CheckCount(const std::string& mesh, const char* what, const std::vector<T>& values, std::size_t vertices) {
  // An empty list passes, which is how a caller removes an attribute.
  if (values.empty() || values.size() == vertices) return true;
  Debug::LogError(fmt::format("Mesh '{}': {} {} for {} vertices; the list was refused", mesh, values.size(), what, vertices));
  return false;
}

}  // namespace

bool Mesh::SetNormals(std::vector<Vector3> normals) {
  if (!CheckCount(name, "normals", normals, vertices_.size())) return false;
  normals_ = std::move(normals);
  Touch();
  return true;
}

bool Mesh::SetUVs(std::vector<Vector2> uv) {
  if (!CheckCount(name, "texture coordinates", uv, vertices_.size())) return false;
  uv_ = std::move(uv);
  Touch();
  return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
  if (!CheckCount(name, "colours", colors, vertices_.size())) return false;
  colors_ = std::move(colors);
  Touch();
  return true;
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
  if (triangles.size() % 3 != 0) {
    Debug::LogError(fmt::format("Mesh '{}': {} indices is not a whole number of triangles; refused", name, triangles.size()));
    return false;
  }
  for (std::uint32_t i : triangles) {
    if (i >= vertices_.size()) {
      Debug::LogError(
          fmt::format("Mesh '{}': index {} is out of range for {} vertices; refused", name, i, vertices_.size()));
      return false;
    }
  }
  triangles_ = std::move(triangles);
  // The old ranges described the old list. An empty list gets no sub-mesh at all.
  subMeshes_.clear();
  if (!triangles_.empty()) subMeshes_.push_back({0, static_cast<std::uint32_t>(triangles_.size())});
  Touch();
  return true;
}

bool Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
  for (const SubMesh& s : subMeshes) {
    // The sum is taken in 64 bits because 32 would wrap: start 4294967295 plus count 3 would
    // become 2 and pass the range test. Ranges are checked one at a time, so they may overlap or
    // leave gaps.
    const std::uint64_t end = static_cast<std::uint64_t>(s.indexStart) + s.indexCount;
    if (s.indexStart % 3 != 0 || s.indexCount % 3 != 0 || end > triangles_.size()) {
      Debug::LogError(fmt::format("Mesh '{}': sub-mesh [{}, +{}) does not cover whole triangles of the {} indices; refused",
                                  name, s.indexStart, s.indexCount, triangles_.size()));
      return false;
    }
  }
  subMeshes_ = std::move(subMeshes);
  Touch();
  return true;
}

// Smoothing follows shared indices, not positions: vertices duplicated along an edge keep separate
// normals, and the edge stays hard.
void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const std::uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
    // The cross product's length is twice the area: bigger faces weigh more.
    const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (Vector3& v : n) v = v.normalized();
  normals_ = std::move(n);
  Touch();
}

// Leaves the version alone; SetVertices() and Clear(), which change the positions, bump it
// themselves.
void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box: x values from 5 to 7 give 5..7,
  // not 0..7.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

// Keeps the name, and raises the version instead of resetting it, so a copy made from the old
// contents can be told apart.
void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  subMeshes_.clear();
  bounds_ = {};
  Touch();
}

namespace {

MeshPtr BuildPrimitive(PrimitiveType type) {
  MeshBuilder b;
  switch (type) {
    case PrimitiveType::Cube:
      b.AddBox(Vector3::zero(), Vector3::one());
      return b.Build("Cube");
    case PrimitiveType::Quad:
      b.AddQuadFace(Vector3::zero(), Vector3::back(), Vector3::up(), {1, 1});
      return b.Build("Quad");
    case PrimitiveType::Plane:
      b.AddGrid(Vector3::zero(), {10, 10}, 10, 10);
      return b.Build("Plane");
    case PrimitiveType::Cylinder:
      b.AddCylinder(Vector3::zero(), 0.5f, 2.0f, 24);
      return b.Build("Cylinder");
    case PrimitiveType::Sphere:
      b.AddSphere(Vector3::zero(), 0.5f, 24, 16);
      return b.Build("Sphere");
    case PrimitiveType::Capsule:
      b.AddCapsule(Vector3::zero(), 0.5f, 2.0f, 24, 8);
      return b.Build("Capsule");
  }
  return nullptr;
}

}  // namespace

// The first call builds all six shapes, whichever one is asked for; later calls return the same
// pointers.
MeshPtr Mesh::Primitive(PrimitiveType type) {
  // Function-local statics: built on first use, thread-safe for scene preparation on a worker.
  static const MeshPtr cube = BuildPrimitive(PrimitiveType::Cube);
  static const MeshPtr quad = BuildPrimitive(PrimitiveType::Quad);
  static const MeshPtr plane = BuildPrimitive(PrimitiveType::Plane);
  static const MeshPtr cylinder = BuildPrimitive(PrimitiveType::Cylinder);
  static const MeshPtr sphere = BuildPrimitive(PrimitiveType::Sphere);
  static const MeshPtr capsule = BuildPrimitive(PrimitiveType::Capsule);
  switch (type) {
    case PrimitiveType::Cube: return cube;
    case PrimitiveType::Quad: return quad;
    case PrimitiveType::Plane: return plane;
    case PrimitiveType::Cylinder: return cylinder;
    case PrimitiveType::Sphere: return sphere;
    case PrimitiveType::Capsule: return capsule;
  }
  // Reached only by a value cast from outside the enum.
  Debug::LogError(fmt::format("Mesh::Primitive: unknown primitive type {}", static_cast<int>(type)));
  return nullptr;
}

}  // namespace engine
