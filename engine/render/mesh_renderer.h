#pragma once
// Draws the mesh of the MeshFilter on its object; sub-mesh i uses material slot i (the last
// slot when there are fewer slots than sub-meshes).
#include "engine/render/bounds.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  /// The MeshFilter's mesh, or null when there is none.
  MeshPtr mesh() const;
  /// The mesh's bounds around its drawn transform (animator poses included), in world space.
  /// Empty bounds at the object's position when there is no mesh.
  Bounds bounds() const;
  /// The material slot sub-mesh `subMesh` draws with.
  int MaterialSlotFor(int subMesh) const;
};

}  // namespace engine
