#include "engine/render/frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
  // glm is column-major: row i of the matrix is (m[0][i], m[1][i], m[2][i], m[3][i]).
  const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
  Frustum f;
  f.planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
  return f;
}

bool Frustum::Intersects(const Bounds& box) const {
  const Vector3 c = box.center, e = box.extents;
  for (const glm::vec4& p : planes_) {
    // The box corner furthest along the plane's normal decides.
    const float reach = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w + reach < 0) return false;
  }
  return true;
}

}  // namespace engine
