/*
 * Reads the mesh from the MeshFilter on every call instead of caching it, and works out world
 * bounds and material slots from that.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/draw_transform.h"
#include "engine/render/mesh_filter.h"

namespace engine {

MeshPtr MeshRenderer::mesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->mesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const DrawTransform draw = DrawTransform::Of(transform());
  const MeshPtr m = mesh();
  if (!m || m->vertexCount() == 0) return Bounds(draw.position(), Vector3::zero());
  const Vector3 lo = m->bounds().min(), hi = m->bounds().max();
  Bounds out(draw.TransformPoint(lo), Vector3::zero());
  // Bits 0, 1 and 2 of i pick hi over lo for x, y and z: i = 5 is (hi.x, lo.y, hi.z). Corner 0
  // already seeded the box.
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(draw.TransformPoint({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
  return out;
}

int MeshRenderer::MaterialSlotFor(int subMesh) const {
  // Must come before the clamp, whose upper limit would otherwise be -1, below its lower one.
  if (materialCount() == 0) return -1;
  return std::clamp(subMesh, 0, materialCount() - 1);
}

}  // namespace engine
