/*
 * Keeps one set of GL buffers per engine mesh, keyed by the mesh's address and checked against its
 * version. Get returns the stored buffers while both still match and otherwise refills them, while
 * Collect frees those whose mesh is gone. Entries hold only weak pointers, so the cache does not
 * keep meshes alive. Uploading and freeing both need a current GL context.
 */
#include "app/desktop/mesh_cache.h"

#include <vector>

namespace app::desktop {

// With 12 floats the stride is 48 bytes, and the attributes start at bytes 0, 12, 24 and 32. The
// order must match the one in which Get fills its data.
void SetInterleavedLayout() {
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const auto offset = [](int floats) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(floats) * sizeof(float));
  };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(3));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(6));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(8));
}

MeshCache::~MeshCache() {
  for (auto& [key, entry] : entries_) Free(entry.gl);
}

void MeshCache::Free(GlMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ebo) glDeleteBuffers(1, &m.ebo);
  m = GlMesh{};
}

const GlMesh* MeshCache::Get(const engine::MeshPtr& mesh) {
  if (!mesh || mesh->triangles().empty()) return nullptr;
  Entry& entry = entries_[mesh.get()];
  // A new mesh can be allocated at a dead one's address and even carry the same version. Clearing
  // the stored version forces an upload, provided that no live mesh has version 0.
  if (entry.gl.vao && entry.source.lock() != mesh) entry.gl.version = 0;
  entry.source = mesh;
  if (entry.gl.vao && entry.gl.version == mesh->version()) return &entry.gl;

  if (!entry.gl.vao) {
    glGenVertexArrays(1, &entry.gl.vao);
    glGenBuffers(1, &entry.gl.vbo);
    glGenBuffers(1, &entry.gl.ebo);
  }
  const auto& positions = mesh->vertices();
  const auto& normals = mesh->normals();
  const auto& uv = mesh->uv();
  const auto& colors = mesh->colors();
  std::vector<float> data;
  data.reserve(positions.size() * kFloatsPerVertex);
  for (size_t i = 0; i < positions.size(); ++i) {
    const engine::Vector3 n = i < normals.size() ? normals[i] : engine::Vector3{0, 0, 0};
    const engine::Vector2 t = i < uv.size() ? uv[i] : engine::Vector2{0, 0};
    const engine::Color c = i < colors.size() ? colors[i] : engine::Color::white();
    const engine::Vector3 p = positions[i];
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
  }
  glBindVertexArray(entry.gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, entry.gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // The VAO records this binding, so it has to be bound already and must be unbound before other
  // index buffers are touched.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.gl.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->triangles().size() * sizeof(std::uint32_t)),
               mesh->triangles().data(), GL_STATIC_DRAW);
  SetInterleavedLayout();
  glBindVertexArray(0);
  entry.gl.clusters.clear();
  for (const engine::SubMesh& sub : mesh->subMeshes()) entry.gl.clusters.push_back(engine::SplitIntoClusters(*mesh, sub));
  entry.gl.version = mesh->version();
  // The map does not move its entries when it grows, so the pointer holds until Collect drops the
  // mesh.
  return &entry.gl;
}

void MeshCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      Free(it->second.gl);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app::desktop
