#pragma once
// GL vertex and index buffers of the engine's meshes, rebuilt whenever a mesh's version changes.
// Every mesh uses one interleaved layout: position, normal, uv, colour (missing attributes get
// a zero normal, zero uv and white). Each upload also cuts big sub-meshes into clusters for
// culling.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/desktop/gl_api.h"

#include "engine/render/mesh.h"
#include "engine/render/mesh_clusters.h"

namespace app::desktop {

struct GlMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ebo = 0;
  std::uint64_t version = 0;
  /// Per sub-mesh, its runs of nearby triangles (one run for all but big merged meshes).
  std::vector<std::vector<engine::MeshCluster>> clusters;
};

/// Sets up attribute slots 0..3 of the bound VAO for the interleaved layout of the bound buffer.
void SetInterleavedLayout();
constexpr int kFloatsPerVertex = 12;

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  /// The buffers for `mesh`, uploaded when new or changed; null for a mesh without triangles.
  const GlMesh* Get(const engine::MeshPtr& mesh);
  void Collect();

 private:
  struct Entry {
    std::weak_ptr<engine::Mesh> source;
    GlMesh gl;
  };
  static void Free(GlMesh& m);
  std::unordered_map<const engine::Mesh*, Entry> entries_;
};

}  // namespace app::desktop
