/*
 * Cuts a sub-mesh into runs in one greedy pass: the open run holds the indices from start up to i
 * with its box in lo and hi, and each triangle either grows that box or closes the run and opens
 * the next.
 */
#include "engine/render/mesh_clusters.h"

#include <algorithm>

namespace engine {
namespace {

Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

}  // namespace

std::vector<MeshCluster> SplitIntoClusters(const Mesh& mesh, const SubMesh& subMesh) {
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  // A range reaching past the index list is cut short, and one starting at or past its end gives
  // no clusters.
  const std::uint32_t end = std::min<std::uint32_t>(subMesh.indexStart + subMesh.indexCount,
                                                    static_cast<std::uint32_t>(t.size()));
  if (subMesh.indexStart >= end) return {};
  const auto boxOf = [&](std::uint32_t from, std::uint32_t to, Vector3& lo, Vector3& hi) {
    lo = hi = v[t[from]];
    for (std::uint32_t i = from; i < to; ++i) {
      lo = Min(lo, v[t[i]]);
      hi = Max(hi, v[t[i]]);
    }
  };
  Vector3 lo, hi;
  if ((end - subMesh.indexStart) / 3 <= kClusterMinTriangles) {
    boxOf(subMesh.indexStart, end, lo, hi);
    return {{subMesh.indexStart, end - subMesh.indexStart, Bounds::FromMinMax(lo, hi)}};
  }
  // One limit on every axis, from the mesh's longest: a flat map's thin axis must not cut it up.
  const Vector3 whole = mesh.bounds().size();
  // A 200 x 10 x 80 mesh gets a limit of 50 on x, y and z alike.
  const float reach = std::max({whole.x, whole.y, whole.z}) * 0.25f;
  const Vector3 limit{reach, reach, reach};
  std::vector<MeshCluster> out;
  std::uint32_t start = subMesh.indexStart;
  boxOf(start, start + 3, lo, hi);
  for (std::uint32_t i = start + 3; i < end; i += 3) {
    Vector3 triLo, triHi;
    boxOf(i, i + 3, triLo, triHi);
    const Vector3 grownLo = Min(lo, triLo), grownHi = Max(hi, triHi), size = grownHi - grownLo;
    const bool tooWide = size.x > limit.x || size.y > limit.y || size.z > limit.z;
    // The run closes with the box from before this triangle. As i is at least one triangle past
    // start, no run is empty, and a triangle wider than the limit still gets its own.
    if (tooWide || (i - start) / 3 >= kClusterMaxTriangles) {
      out.push_back({start, i - start, Bounds::FromMinMax(lo, hi)});
      start = i;
      lo = triLo, hi = triHi;
    } else {
      lo = grownLo, hi = grownHi;
    }
  }
  out.push_back({start, end - start, Bounds::FromMinMax(lo, hi)});
  return out;
}

}  // namespace engine
