#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include "engine/core/component.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  const MeshPtr& mesh() const { return mesh_; }
  void set_mesh(MeshPtr mesh) { mesh_ = std::move(mesh); }
  /// The same mesh (kept for code that distinguishes the asset; meshes are never copied here).
  const MeshPtr& sharedMesh() const { return mesh_; }
  void set_sharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

 private:
  MeshPtr mesh_;
};

}  // namespace engine
