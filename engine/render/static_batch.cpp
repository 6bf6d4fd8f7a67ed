/*
 * Buckets parts by the floored centre of their bounding box, then merges the buckets in the
 * ordered map's key order, so equal input gives an equal mesh.
 */
#include "engine/render/static_batch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {

MeshBuilder MergeByTile(const std::vector<MeshBuilder>& parts, float tileSize) {
  const float size = tileSize > 0 ? tileSize : 1.0f;
  // (row along z, column along x) -> the parts standing there, in their order.
  std::map<std::pair<int, int>, std::vector<const MeshBuilder*>> tiles;
  for (const MeshBuilder& part : parts) {
    // front() below needs at least one vertex.
    if (part.vertexCount() == 0) continue;
    Vector3 lo = part.positions().front(), hi = lo;
    for (const Vector3& p : part.positions()) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const Vector3 c = (lo + hi) * 0.5f;
    // floor keeps negative positions in their own tile: at size 10, x = -3 gives column -1, where
    // a bare cast gives 0.
    tiles[{static_cast<int>(std::floor(c.z / size)), static_cast<int>(std::floor(c.x / size))}].push_back(&part);
  }
  MeshBuilder merged;
  for (const auto& [tile, members] : tiles)
    for (const MeshBuilder* part : members) merged.Merge(*part);
  return merged;
}

}  // namespace engine
