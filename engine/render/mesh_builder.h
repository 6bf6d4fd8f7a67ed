#pragma once
// Builds meshes in code: vertices and triangles one by one, ready-made shapes, merging and
// transforming, then Build() into a Mesh. Triangles follow the Mesh winding (clockwise seen
// from the front, normal = Cross(b - a, c - a)).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshBuilder {
 public:
  /// Returns the new vertex's index.
  std::uint32_t AddVertex(Vector3 position, Vector3 normal = {}, Vector2 uv = {});
  std::uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv, Color color);
  /// Indices past the last vertex are refused with an error (false).
  bool AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  /// Four vertices going clockwise round the front face: triangles (a, b, c) and (a, c, d).
  bool AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  /// Winds the triangle so its face agrees with its vertices' normals; a degenerate triangle
  /// (no area) is skipped and gives false. Handy for shapes built from analytic normals.
  bool AddTriangleFacingNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c);

  /// A flat rectangle facing `normal`, its height (size.y) along `up`; uv (0,0) at the corner
  /// lower left as seen from the front.
  void AddQuadFace(Vector3 center, Vector3 normal, Vector3 up, Vector2 size);
  /// An axis-aligned box with one flat face per side.
  void AddBox(Vector3 center, Vector3 size);
  /// A flat grid in the x-z plane facing +y, `cellsX` by `cellsZ` cells.
  void AddGrid(Vector3 center, Vector2 size, int cellsX, int cellsZ);
  void AddSphere(Vector3 center, float radius, int longitudes = 24, int latitudes = 16);
  /// Upright along y, `height` in total.
  void AddCylinder(Vector3 center, float radius, float height, int segments = 24, bool caps = true);
  /// Upright along y, `height` in total including the round ends (at least 2 * radius).
  void AddCapsule(Vector3 center, float radius, float height, int segments = 24, int ringsPerEnd = 8);

  /// Starts a new sub-mesh: triangles added from now on go to the next material slot.
  void BeginSubMesh();
  /// Appends a mesh scaled, then rotated, then moved; its triangles join the current sub-mesh.
  void Merge(const Mesh& mesh, Vector3 position = {}, Quaternion rotation = {}, Vector3 scale = Vector3::one());
  void Merge(const MeshBuilder& other, Vector3 position = {}, Quaternion rotation = {},
             Vector3 scale = Vector3::one());
  /// Scales, rotates, then moves everything built so far. A mirroring scale (odd number of
  /// negative axes) flips the winding so faces keep pointing outwards.
  void ApplyTransform(Vector3 position, Quaternion rotation, Vector3 scale = Vector3::one());
  /// Gives every vertex this colour (the mesh then carries colours).
  void SetColor(Color color);
  void RecalculateNormals();
  void Clear();

  int vertexCount() const { return static_cast<int>(positions_.size()); }
  int indexCount() const { return static_cast<int>(indices_.size()); }
  const std::vector<Vector3>& positions() const { return positions_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  MeshPtr Build(std::string name = {}) const;
  /// Replaces the mesh's contents with what was built.
  void ApplyTo(Mesh& mesh) const;

 private:
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> indices_;
  std::vector<std::uint32_t> subMeshStarts_{0};
  bool hasColors_ = false;
};

}  // namespace engine
