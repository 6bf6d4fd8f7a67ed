#pragma once
// Triangle geometry as plain arrays for the renderer to upload. Every change bumps `version()`.
//
// Winding: triangles are listed clockwise as seen from their front side, so a face's normal is
// Cross(b - a, c - a) in the engine's left-handed space; a renderer culls with clockwise front
// faces. Every per-vertex attribute array is either empty or exactly one entry per vertex.
//
// The primitives (Cube, Quad, Plane, Cylinder, Sphere, Capsule) are shared assets built once per
// process: treat them as read-only and copy (`std::make_shared<Mesh>(*Mesh::Cube())` or
// MeshBuilder::Merge) before editing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/bounds.h"

namespace engine {

enum class PrimitiveType { Cube, Quad, Plane, Cylinder, Sphere, Capsule };

/// A range of the index list drawn with its own material slot.
struct SubMesh {
  std::uint32_t indexStart = 0;
  std::uint32_t indexCount = 0;
  bool operator==(const SubMesh&) const = default;
};

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
 public:
  explicit Mesh(std::string name = {}) : name(std::move(name)) {}

  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }
  /// At least one whenever there are triangles; the first covers everything unless set.
  const std::vector<SubMesh>& subMeshes() const { return subMeshes_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  const Bounds& bounds() const { return bounds_; }
  std::uint64_t version() const { return version_; }

  /// Replaces the positions and recomputes the bounds. Attributes whose count no longer matches
  /// are dropped, and so are the triangles if one of them now points past the end (a warning).
  void SetVertices(std::vector<Vector3> vertices);
  /// Each of these takes an empty list or one entry per vertex; anything else is refused with
  /// an error and returns false.
  bool SetNormals(std::vector<Vector3> normals);
  bool SetUVs(std::vector<Vector2> uv);
  bool SetColors(std::vector<Color> colors);
  /// A multiple of three indices, each below vertexCount(); otherwise refused with an error.
  /// Resets the sub-meshes to one covering the whole list.
  bool SetTriangles(std::vector<std::uint32_t> triangles);
  /// Ranges inside the index list, starting and ending on whole triangles; otherwise refused.
  bool SetSubMeshes(std::vector<SubMesh> subMeshes);
  /// Smooth normals: each vertex gets the area-weighted sum of the faces that use it.
  void RecalculateNormals();
  void RecalculateBounds();
  void Clear();

  static MeshPtr Primitive(PrimitiveType type);
  /// 1 m cube centred on the origin, one flat face per side.
  static MeshPtr Cube() { return Primitive(PrimitiveType::Cube); }
  /// 1 m square in the x-y plane facing -z (towards a camera looking down +z), like a card.
  static MeshPtr Quad() { return Primitive(PrimitiveType::Quad); }
  /// 10 m square in the x-z plane facing +y, 10 x 10 cells.
  static MeshPtr Plane() { return Primitive(PrimitiveType::Plane); }
  /// Radius 0.5, height 2 along y, with caps.
  static MeshPtr Cylinder() { return Primitive(PrimitiveType::Cylinder); }
  /// Radius 0.5.
  static MeshPtr Sphere() { return Primitive(PrimitiveType::Sphere); }
  /// Radius 0.5, height 2 along y (hemispherical ends).
  static MeshPtr Capsule() { return Primitive(PrimitiveType::Capsule); }

 private:
  void Touch() { ++version_; }

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> triangles_;
  std::vector<SubMesh> subMeshes_;
  Bounds bounds_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
