/*
 * Collects vertices and triangles in parallel arrays and copies them into a Mesh at the end. The
 * shapes append through AddVertex(), which keeps positions, normals, texture coordinates and
 * colours the same length, and their indices count from the start of the whole builder, so shapes
 * can follow one another. Flat faces rely on the corner order given to AddQuad(), while spheres,
 * cylinders and capsules let AddTriangleFacingNormals() choose the winding from the normals.
 * Build() and ApplyTo() leave the builder unchanged, so it can be extended and built again.
 */
#include "engine/render/mesh_builder.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/debug.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

// Raises a low count instead of refusing the shape: a sphere asked for with 2 longitudes gets 3.
int AtLeast(int value, int minimum, const char* what) {
  if (value >= minimum) return value;
  Debug::LogWarning(fmt::format("MeshBuilder: {} {} is too few; using {}", value, what, minimum));
  return minimum;
}

bool PositiveRadius(float radius, const char* shape) {
  // Testing for `> 0` also turns away NaN, for which the comparison is false.
  if (radius > 0) return true;
  Debug::LogError(fmt::format("MeshBuilder: a {} needs a positive radius (got {}); skipped", shape, radius));
  return false;
}

}  // namespace

std::uint32_t MeshBuilder::AddVertex(Vector3 position, Vector3 normal, Vector2 uv) {
  positions_.push_back(position);
  normals_.push_back(normal);
  uvs_.push_back(uv);
  // White is stored even when no colours are used, to keep the arrays aligned; `hasColors_`
  // decides whether they reach the mesh.
  colors_.push_back(Color::white());
  return static_cast<std::uint32_t>(positions_.size() - 1);
}

std::uint32_t MeshBuilder::AddVertex(Vector3 position, Vector3 normal, Vector2 uv, Color color) {
  std::uint32_t i = AddVertex(position, normal, uv);
  colors_[i] = color;
  // One coloured vertex exports the whole colour list, with the plain vertices white.
  hasColors_ = true;
  return i;
}

// The winding is taken as given, so the corners must run clockwise as seen from the front.
bool MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const std::size_t n = positions_.size();
  if (a >= n || b >= n || c >= n) {
    Debug::LogError(fmt::format("MeshBuilder: triangle ({}, {}, {}) refers past the {} vertices; skipped", a, b, c, n));
    return false;
  }
  indices_.insert(indices_.end(), {a, b, c});
  return true;
}

bool MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  const std::size_t n = positions_.size();
  if (a >= n || b >= n || c >= n || d >= n) {
    Debug::LogError(fmt::format("MeshBuilder: quad ({}, {}, {}, {}) refers past the {} vertices; skipped", a, b, c, d, n));
    return false;
  }
  // Splits along the a-c diagonal: corners 0, 1, 2, 3 become (0, 1, 2) and (0, 2, 3), both with
  // the winding of the quad.
  indices_.insert(indices_.end(), {a, b, c, a, c, d});
  return true;
}

// Winds the triangle to agree with its vertices' normals, so callers need not work out the order.
// False means either a bad index, which is logged, or a collapsed triangle, which is dropped
// silently.
bool MeshBuilder::AddTriangleFacingNormals(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const std::size_t n = positions_.size();
  if (a >= n || b >= n || c >= n) {
    Debug::LogError(fmt::format("MeshBuilder: triangle ({}, {}, {}) refers past the {} vertices; skipped", a, b, c, n));
    return false;
  }
  const Vector3 e1 = positions_[b] - positions_[a], e2 = positions_[c] - positions_[a];
  const Vector3 face = Vector3::Cross(e1, e2);
  // Relative test, so tiny but real triangles survive and collapsed ones (poles) do not.
  if (face.sqrMagnitude() <= 1e-10f * e1.sqrMagnitude() * e2.sqrMagnitude()) return false;
  const Vector3 wanted = normals_[a] + normals_[b] + normals_[c];
  // Swapping two corners turns the face round. Corners (0,0,0), (1,0,0), (0,1,0) face +z; if their
  // normals point to -z the dot product is negative and the order becomes a, c, b.
  if (Vector3::Dot(face, wanted) < 0) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
  return true;
}

void MeshBuilder::AddQuadFace(Vector3 center, Vector3 normal, Vector3 up, Vector2 size) {
  const Vector3 n = normal.normalized();
  // Removes the part of `up` that lies along the normal, so a rough direction will do: normal (0,
  // 0, -1) with up (0, 1, 1) gives (0, 1, 0). Parallel directions leave nothing, which the next
  // test catches.
  Vector3 u = (up - n * Vector3::Dot(up, n)).normalized();
  if (n == Vector3::zero() || u == Vector3::zero()) {
    Debug::LogError("MeshBuilder::AddQuadFace: the normal and up directions must be non-zero and not parallel; skipped");
    return;
  }
  const Vector3 r = Vector3::Cross(n, u);  // right as seen from the front
  const Vector3 hr = r * (size.x * 0.5f), hu = u * (size.y * 0.5f);
  // Lower left, upper left, upper right, lower right: clockwise from the front, as AddQuad()
  // needs.
  const std::uint32_t p0 = AddVertex(center - hr - hu, n, {0, 0});
  const std::uint32_t p1 = AddVertex(center - hr + hu, n, {0, 1});
  const std::uint32_t p2 = AddVertex(center + hr + hu, n, {1, 1});
  const std::uint32_t p3 = AddVertex(center + hr - hu, n, {1, 0});
  AddQuad(p0, p1, p2, p3);
}

// Six separate quads give 24 vertices, so each side keeps its own flat normal and full texture
// square.
void MeshBuilder::AddBox(Vector3 center, Vector3 size) {
  struct Face {
    Vector3 normal, up;
  };
  static constexpr Face faces[] = {
      {{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
      {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
  };
  // Picks the box size along a unit axis, whichever way it points. For size (2, 3, 4) the +x face
  // has its right along z and its up along y, so its quad is 4 by 3.
  auto extent = [&](Vector3 axis) {
    return std::fabs(axis.x) * size.x + std::fabs(axis.y) * size.y + std::fabs(axis.z) * size.z;
  };
  for (const Face& f : faces) {
    const Vector3 right = Vector3::Cross(f.normal, f.up);
    AddQuadFace(center + Vector3::Scale(f.normal, size) * 0.5f, f.normal, f.up, {extent(right), extent(f.up)});
  }
}

void MeshBuilder::AddGrid(Vector3 center, Vector2 size, int cellsX, int cellsZ) {
  cellsX = AtLeast(cellsX, 1, "grid cells");
  cellsZ = AtLeast(cellsZ, 1, "grid cells");
  // Offsets the grid's indices past whatever the builder already holds.
  const std::uint32_t first = static_cast<std::uint32_t>(positions_.size());
  for (int j = 0; j <= cellsZ; ++j) {
    for (int i = 0; i <= cellsX; ++i) {
      const float u = static_cast<float>(i) / cellsX, v = static_cast<float>(j) / cellsZ;
      AddVertex(center + Vector3{(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vector3::up(), {u, v});
    }
  }
  // A row has one more vertex than cells: with 2 cells across, at(1, 1) is first + 4.
  const auto at = [&](int i, int j) { return first + static_cast<std::uint32_t>(j * (cellsX + 1) + i); };
  // This corner order is clockwise seen from above, so the cells face +y like their normals.
  for (int j = 0; j < cellsZ; ++j)
    for (int i = 0; i < cellsX; ++i) AddQuad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
}

namespace {

// One ring of a lathed shape: its height, radius and the normal's vertical part.
struct Ring {
  // Measured from the shape's centre.
  float y;
  float radius;
  float normalY;
  // The normal's outward part, spread over x and z by the angle around the ring.
  float normalR;
  // Texture coordinate shared by the whole ring.
  float v;
};

// Sweeps the rings around the y axis and joins neighbouring ones with two triangles per cell. A
// ring has segments + 1 vertices, so 17 rings of 24 segments make 425. `start` remembers where
// each ring begins.
void Lathe(MeshBuilder& b, Vector3 center, const std::vector<Ring>& rings, int segments) {
  std::vector<std::uint32_t> start;
  for (const Ring& ring : rings) {
    start.push_back(static_cast<std::uint32_t>(b.vertexCount()));
    for (int i = 0; i <= segments; ++i) {  // the seam is doubled so the texture wraps once
      const float phi = 2.0f * Mathf::PI * static_cast<float>(i) / segments;
      const float c = std::cos(phi), s = std::sin(phi);
      b.AddVertex(center + Vector3{ring.radius * c, ring.y, ring.radius * s},
                  Vector3{ring.normalR * c, ring.normalY, ring.normalR * s}.normalized(),
                  {static_cast<float>(i) / segments, ring.v});
    }
  }
  for (std::size_t j = 0; j + 1 < rings.size(); ++j) {
    for (int i = 0; i < segments; ++i) {
      const std::uint32_t v00 = start[j] + static_cast<std::uint32_t>(i), v01 = v00 + 1, v10 = start[j + 1] + static_cast<std::uint32_t>(i), v11 = v10 + 1;
      // At a pole, one triangle of each cell has two corners in the same place and is dropped by
      // the callee. The callee also turns the others outward, so the order of the rings does not
      // affect the winding.
      b.AddTriangleFacingNormals(v00, v10, v11);
      b.AddTriangleFacingNormals(v00, v11, v01);
    }
  }
}

}  // namespace

void MeshBuilder::AddSphere(Vector3 center, float radius, int longitudes, int latitudes) {
  if (!PositiveRadius(radius, "sphere")) return;
  longitudes = AtLeast(longitudes, 3, "sphere longitudes");
  latitudes = AtLeast(latitudes, 2, "sphere latitudes");
  std::vector<Ring> rings;
  for (int j = 0; j <= latitudes; ++j) {
    const float theta = Mathf::PI * static_cast<float>(j) / latitudes;  // from the bottom pole
    // These are height and radius on a unit sphere, so they serve as the normal as well as the
    // scaled position. With 2 latitudes the rings are (-1, 0), (0, 1) and (1, 0), the poles and
    // the equator.
    const float ny = -std::cos(theta), nr = std::sin(theta);
    rings.push_back({ny * radius, nr * radius, ny, nr, static_cast<float>(j) / latitudes});
  }
  Lathe(*this, center, rings, longitudes);
}

void MeshBuilder::AddCylinder(Vector3 center, float radius, float height, int segments, bool caps) {
  if (!PositiveRadius(radius, "cylinder")) return;
  segments = AtLeast(segments, 3, "cylinder segments");
  const float h = height * 0.5f;
  // The wall needs just two rings, both with purely horizontal normals.
  Lathe(*this, center, {{-h, radius, 0, 1, 0}, {h, radius, 0, 1, 1}}, segments);
  if (!caps) return;
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 n{0, side, 0};
    // The caps get vertices of their own: sharing the wall's would bend the normals and round off
    // the rim.
    const std::uint32_t middle = AddVertex(center + n * h, n, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
      const float phi = 2.0f * Mathf::PI * static_cast<float>(i) / segments;
      const float c = std::cos(phi), s = std::sin(phi);
      // The texture coordinates trace a circle of radius 0.5 around the middle of the texture.
      AddVertex(center + Vector3{radius * c, side * h, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    // A fan around the middle vertex. The doubled seam vertex keeps the last triangle in range:
    // with 24 segments, i = 23 uses middle + 24 and middle + 25, the last one added.
    for (int i = 0; i < segments; ++i)
      AddTriangleFacingNormals(middle, middle + 1 + static_cast<std::uint32_t>(i), middle + 2 + static_cast<std::uint32_t>(i));
  }
}

// The height includes both round ends, so it must be at least twice the radius. Radius 0.5 and
// height 2 put the centres of the ends 0.5 above and below the middle.
void MeshBuilder::AddCapsule(Vector3 center, float radius, float height, int segments, int ringsPerEnd) {
  if (!PositiveRadius(radius, "capsule")) return;
  segments = AtLeast(segments, 3, "capsule segments");
  ringsPerEnd = AtLeast(ringsPerEnd, 1, "capsule rings");
  if (height < 2 * radius) {
    Debug::LogWarning(fmt::format("MeshBuilder: a capsule {} high cannot hold its radius {}; made a sphere", height, radius));
    height = 2 * radius;
  }
  const float half = height * 0.5f - radius;  // half the straight middle part
  std::vector<Ring> rings;
  auto add = [&](float theta, float offset) {
    const float ny = -std::cos(theta), nr = std::sin(theta);
    const float y = ny * radius + offset;
    // The texture's v follows the height, not the ring number, so it runs evenly from 0 at the
    // bottom to 1 at the top, including along the straight part.
    rings.push_back({y, nr * radius, ny, nr, (y + height * 0.5f) / height});
  };
  // The first loop goes from the bottom pole to the lower end's widest ring, the second from the
  // upper end's widest ring to the top. Lathe() joins the two wide rings, and that band is the
  // straight wall.
  for (int j = 0; j <= ringsPerEnd; ++j) add(0.5f * Mathf::PI * static_cast<float>(j) / ringsPerEnd, -half);
  for (int j = 0; j <= ringsPerEnd; ++j)
    add(0.5f * Mathf::PI + 0.5f * Mathf::PI * static_cast<float>(j) / ringsPerEnd, half);
  Lathe(*this, center, rings, segments);
}

void MeshBuilder::BeginSubMesh() {
  // Calling this twice in a row, or before any triangle, therefore adds no empty range.
  if (subMeshStarts_.back() == indices_.size()) return;  // the current one is still empty
  subMeshStarts_.push_back(static_cast<std::uint32_t>(indices_.size()));
}

namespace {

Vector3 TransformNormal(Vector3 n, Quaternion rotation, Vector3 scale) {
  // Normals take the inverse scale so they stay perpendicular to stretched faces.
  auto inv = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
  // Normal (1, 1, 0) under scale (2, 1, 1) becomes (0.5, 1, 0) before normalising. A flattened
  // axis contributes 0 instead of infinity.
  return (rotation * Vector3{n.x * inv(scale.x), n.y * inv(scale.y), n.z * inv(scale.z)}).normalized();
}

// An odd number of negative axes mirrors the shape and reverses its winding. Two negative axes
// amount to a half turn, so (-1, -1, 1) does not count.
bool Mirrors(Vector3 scale) { return scale.x * scale.y * scale.z < 0; }

}  // namespace

// Appends a transformed copy, shifting its indices by the vertices already here. Missing
// attributes are filled with defaults to keep the arrays aligned. The source's sub-mesh ranges are
// not carried over: its triangles join the builder's current sub-mesh.
void MeshBuilder::Merge(const Mesh& mesh, Vector3 position, Quaternion rotation, Vector3 scale) {
  const std::uint32_t base = static_cast<std::uint32_t>(positions_.size());
  const auto& v = mesh.vertices();
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Vector3 n = mesh.normals().empty() ? Vector3{} : mesh.normals()[i];
    const Vector2 uv = mesh.uv().empty() ? Vector2{} : mesh.uv()[i];
    AddVertex(position + rotation * Vector3::Scale(v[i], scale), TransformNormal(n, rotation, scale), uv);
    if (!mesh.colors().empty()) colors_.back() = mesh.colors()[i];
  }
  if (!mesh.colors().empty()) hasColors_ = true;
  const auto& t = mesh.triangles();
  const bool flip = Mirrors(scale);
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    // Swapping the last two corners restores the clockwise winding that mirroring reversed.
    if (flip) indices_.insert(indices_.end(), {base + t[i], base + t[i + 2], base + t[i + 1]});
    else indices_.insert(indices_.end(), {base + t[i], base + t[i + 1], base + t[i + 2]});
  }
}

void MeshBuilder::Merge(const MeshBuilder& other, Vector3 position, Quaternion rotation, Vector3 scale) {
  // Merging a builder into itself needs a copy: the loop below would otherwise chase a vertex
  // count that grows with each pass and never end.
  if (&other == this) {
    const MeshBuilder copy = other;
    Merge(copy, position, rotation, scale);
    return;
  }
  const std::uint32_t base = static_cast<std::uint32_t>(positions_.size());
  for (std::size_t i = 0; i < other.positions_.size(); ++i) {
    AddVertex(position + rotation * Vector3::Scale(other.positions_[i], scale),
              TransformNormal(other.normals_[i], rotation, scale), other.uvs_[i]);
    colors_.back() = other.colors_[i];
  }
  hasColors_ = hasColors_ || other.hasColors_;
  const bool flip = Mirrors(scale);
  const auto& t = other.indices_;
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    if (flip) indices_.insert(indices_.end(), {base + t[i], base + t[i + 2], base + t[i + 1]});
    else indices_.insert(indices_.end(), {base + t[i], base + t[i + 1], base + t[i + 2]});
  }
}

// Moves everything added so far, in place; shapes added later are not affected.
void MeshBuilder::ApplyTransform(Vector3 position, Quaternion rotation, Vector3 scale) {
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    positions_[i] = position + rotation * Vector3::Scale(positions_[i], scale);
    normals_[i] = TransformNormal(normals_[i], rotation, scale);
  }
  if (Mirrors(scale))
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) std::swap(indices_[i + 1], indices_[i + 2]);
}

// Colours the vertices present now; ones added later start white again.
void MeshBuilder::SetColor(Color color) {
  for (Color& c : colors_) c = color;
  hasColors_ = true;
}

// Replaces the given normals with smooth ones derived from the winding, so a triangle listed the
// wrong way round pulls its vertices' normals inward.
void MeshBuilder::RecalculateNormals() {
  std::vector<Vector3> n(positions_.size());
  for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
    const std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
    const Vector3 face = Vector3::Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    n[a] += face;
    n[b] += face;
    n[c] += face;
  }
  for (std::size_t i = 0; i < n.size(); ++i) normals_[i] = n[i].normalized();
}

// Assigning a fresh builder resets the colour flag and the sub-mesh starts along with the arrays.
void MeshBuilder::Clear() { *this = MeshBuilder(); }

MeshPtr MeshBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  ApplyTo(*mesh);
  return mesh;
}

// The order matters. Clearing first avoids checking the mesh's old triangles against the new
// positions, and positions come before the lists that are checked against them. Sub-meshes go last
// because SetTriangles() resets them to one.
void MeshBuilder::ApplyTo(Mesh& mesh) const {
  mesh.Clear();
  mesh.SetVertices(positions_);
  mesh.SetNormals(normals_);
  mesh.SetUVs(uvs_);
  if (hasColors_) mesh.SetColors(colors_);
  mesh.SetTriangles(indices_);
  if (subMeshStarts_.size() > 1) {
    std::vector<SubMesh> parts;
    for (std::size_t i = 0; i < subMeshStarts_.size(); ++i) {
      // A part ends where the next begins, and the last at the end of the list: starts {0, 6} with
      // 18 indices give (0, +6) and (6, +12).
      const std::uint32_t end = i + 1 < subMeshStarts_.size() ? subMeshStarts_[i + 1] : static_cast<std::uint32_t>(indices_.size());
      parts.push_back({subMeshStarts_[i], end - subMeshStarts_[i]});
    }
    mesh.SetSubMeshes(std::move(parts));
  }
}

}  // namespace engine
