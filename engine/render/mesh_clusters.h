#pragma once
// Runs of a sub-mesh's triangles that stand close together, each with the box around it, so the
// renderer can skip the parts of a big merged mesh (a whole map's scenery) that are out of view.
// The runs keep the index list's order and cover it exactly, so drawing every run draws what the
// whole sub-mesh draws, triangle for triangle and in the same order.
#include <cstdint>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/mesh.h"

namespace engine {

struct MeshCluster {
  std::uint32_t indexStart = 0;
  std::uint32_t indexCount = 0;
  Bounds bounds;  // in the mesh's own space
};

/// Small sub-meshes (up to kClusterMinTriangles) stay one run. Bigger ones are cut wherever the
/// next triangle would stretch the run's box past a quarter of the mesh's longest side on some axis, or
/// the run has kClusterMaxTriangles: a mesh merged part by part falls apart into its parts, or
/// into tiles when the parts were merged tile by tile.
std::vector<MeshCluster> SplitIntoClusters(const Mesh& mesh, const SubMesh& subMesh);

inline constexpr std::uint32_t kClusterMinTriangles = 2048;
inline constexpr std::uint32_t kClusterMaxTriangles = 8192;

}  // namespace engine
