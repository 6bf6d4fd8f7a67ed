#pragma once
// Scenery that never moves, merged into one mesh with its parts in order of where they stand:
// tile by tile over the ground plan (x-z; rows along z, then along x), each part whole in the
// tile its centre falls in. The mesh draws in one call when all of it is in view, and the
// renderer's clusters (see mesh_clusters.h) then fall on tiles it can skip when they are not.
#include <vector>

#include "engine/render/mesh_builder.h"

namespace engine {

/// The parts' triangles, all of them, regrouped tile by tile (`tileSize` > 0; parts of one tile
/// keep their order).
MeshBuilder MergeByTile(const std::vector<MeshBuilder>& parts, float tileSize);

}  // namespace engine
