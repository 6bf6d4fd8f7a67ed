/*
 * Builds the meshes of the straight and the curved track piece and wraps them in prefabs. Each
 * mesh builder lays out a list of frames, a centre point with a right axis, along its path; Sweep
 * places the same cross-section at every frame, joins neighbours with quads and caps both ends.
 * The prefab makers build the mesh once, up front, and the prefab's build function then hands that
 * mesh and material to each object it creates.
 */
#include "game/content/track_pieces.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace game::content {
namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;

// The cross-section, from the left edge to the right edge, as (lateral offset, height, colour).
struct SectionPoint {
  float x;
  float y;
  Color color;
};

// The points run from the bottom left over the top to the bottom right, and Sweep's winding
// depends on that order. With the default style the road ends at 3.25 either side, the curbs at
// 3.6, and heights go from -0.6 to 0.12. Each road edge appears twice, at curb height and at 0,
// which gives the curb its upright inner face.
std::vector<SectionPoint> CrossSection(const TrackPieceStyle& s) {
  const float half = s.roadWidth * 0.5f;
  const Color road{0.93f, 0.93f, 0.95f}, curb{0.98f, 0.78f, 0.35f}, side{0.72f, 0.72f, 0.78f};
  return {
      {-half - s.curbWidth, -s.thickness, side},
      {-half - s.curbWidth, s.curbHeight, curb},
      {-half, s.curbHeight, curb},
      {-half, 0, road},
      {half, 0, road},
      {half, s.curbHeight, curb},
      {half + s.curbWidth, s.curbHeight, curb},
      {half + s.curbWidth, -s.thickness, side},
  };
}

// Sweeps the cross-section along a path of frames (centre, right axis) and closes the ends.
engine::MeshPtr Sweep(const TrackPieceStyle& style, const std::vector<std::pair<Vector3, Vector3>>& frames,
                      const char* name) {
  const std::vector<SectionPoint> section = CrossSection(style);
  MeshBuilder b;
  const std::size_t n = section.size();
  for (std::size_t seg = 0; seg + 1 < frames.size(); ++seg) {
    const auto& [c0, r0] = frames[seg];
    const auto& [c1, r1] = frames[seg + 1];
    // v runs from 0 to 1 over the whole piece: with 5 frames, segment 1 covers 0.25 to 0.5.
    const float v0 = static_cast<float>(seg) / static_cast<float>(frames.size() - 1);
    const float v1 = static_cast<float>(seg + 1) / static_cast<float>(frames.size() - 1);
    // Each band of the outline (including the underside back to the start) is its own quad, so
    // the edges stay crisp.
    for (std::size_t k = 0; k < n; ++k) {
      const SectionPoint& a = section[k];
      const SectionPoint& z = section[(k + 1) % n];
      auto at = [](Vector3 c, Vector3 r, const SectionPoint& p) { return c + r * p.x + Vector3{0, p.y, 0}; };
      Color color = a.color;
      // Alternating curb stripes along the piece.
      if (a.color == z.color && a.y > 0.0f && (seg / 2) % 2 == 1) color = Color{0.95f, 0.42f, 0.52f};
      const float u0 = static_cast<float>(k) / static_cast<float>(n), u1 = static_cast<float>(k + 1) / static_cast<float>(n);
      std::uint32_t i0 = b.AddVertex(at(c0, r0, a), {}, {u0, v0}, color);
      std::uint32_t i1 = b.AddVertex(at(c1, r1, a), {}, {u0, v1}, color);
      std::uint32_t i2 = b.AddVertex(at(c1, r1, z), {}, {u1, v1}, color);
      std::uint32_t i3 = b.AddVertex(at(c0, r0, z), {}, {u1, v0}, color);
      b.AddQuad(i0, i1, i2, i3);
    }
  }
  // End caps: the outline is convex enough for a fan from the road's middle.
  for (int end = 0; end < 2; ++end) {
    const auto& [c, r] = end == 0 ? frames.front() : frames.back();
    const Color capColor{0.72f, 0.72f, 0.78f};
    std::uint32_t centre = b.AddVertex(c + Vector3{0, -style.thickness * 0.5f, 0}, {}, {0.5f, 0.5f}, capColor);
    std::vector<std::uint32_t> ring;
    for (const SectionPoint& p : section) ring.push_back(b.AddVertex(c + r * p.x + Vector3{0, p.y, 0}, {}, {}, capColor));
    for (std::size_t k = 0; k < n; ++k) {
      std::uint32_t a = ring[k], z = ring[(k + 1) % n];
      // The two caps face opposite ways, so the second fan is wound in reverse.
      if (end == 0) b.AddTriangle(centre, a, z);
      else b.AddTriangle(centre, z, a);
    }
  }
  // Every vertex was added without a normal, so this has to follow the last triangle and precede
  // Build.
  b.RecalculateNormals();
  return b.Build(name);
}

// The build function keeps name as a bare pointer, so the string must outlive the prefab; both
// callers pass literals.
engine::PrefabPtr PiecePrefab(const char* name, engine::MeshPtr mesh, engine::MaterialPtr material) {
  return engine::MakePrefab(name, [name, mesh, material](engine::World& world, engine::Transform* parent) {
    engine::GameObject* root = world.CreateGameObject(name, parent);
    engine::GameObject* surface = world.CreateGameObject("Surface", &root->transform());
    surface->AddComponent<engine::MeshFilter>()->set_mesh(mesh);
    surface->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    return root;
  });
}

}  // namespace

engine::MeshPtr BuildStraightPieceMesh(const TrackPieceStyle& style) {
  std::vector<std::pair<Vector3, Vector3>> frames;
  const int steps = 4;
  for (int i = 0; i <= steps; ++i)
    frames.push_back({Vector3{0, 0, style.pieceSize * static_cast<float>(i) / steps}, Vector3::right()});
  return Sweep(style, frames, "StraightPiece");
}

engine::MeshPtr BuildCurvedPieceMesh(const TrackPieceStyle& style) {
  std::vector<std::pair<Vector3, Vector3>> frames;
  const float R = style.pieceSize;
  // At least two segments whatever the style asks for, so a zero or negative count cannot divide
  // by zero below or leave Sweep without frames.
  const int steps = std::max(2, style.curveSegments);
  for (int i = 0; i <= steps; ++i) {
    const float theta = engine::Mathf::PI * 0.5f * static_cast<float>(i) / static_cast<float>(steps);
    // Centre line of radius R about (R, 0, 0); the right axis points to the turn's centre.
    const Vector3 centre{R - R * std::cos(theta), 0, R * std::sin(theta)};
    // At theta 0 this is +x and after the quarter turn it is -z; with a pieceSize of 10 the last
    // centre is (10, 0, 10).
    const Vector3 right{std::cos(theta), 0, -std::sin(theta)};
    frames.push_back({centre, right});
  }
  return Sweep(style, frames, "CurvedPiece");
}

engine::PrefabPtr MakeStraightPiecePrefab(const TrackPieceStyle& style, engine::MaterialPtr material) {
  return PiecePrefab("StraightPiece", BuildStraightPieceMesh(style), std::move(material));
}

engine::PrefabPtr MakeCurvedPiecePrefab(const TrackPieceStyle& style, engine::MaterialPtr material) {
  return PiecePrefab("CurvedPiece", BuildCurvedPieceMesh(style), std::move(material));
}

}  // namespace game::content
