#pragma once
// Bounds live with the maths types (colliders use them too); kept here for render code, with the
// one placement the renderer needs: a local box carried into the world by a drawn matrix.
#include <cmath>

#include <glm/mat4x4.hpp>

#include "engine/math/bounds.h"

namespace engine {

/// The world-space box around `local` placed by `matrix` (rotation, scale, skew and all). For a
/// turned placement it is the box around the turned box, so it may be larger than the tightest
/// box around the mesh itself, never smaller.
inline Bounds WorldBounds(const glm::mat4& matrix, const Bounds& local) {
  const Vector3 c = local.center, e = local.extents;
  Vector3 center{matrix[3][0], matrix[3][1], matrix[3][2]}, extents;
  for (int row = 0; row < 3; ++row) {
    float centre = 0, half = 0;
    for (int col = 0; col < 3; ++col) {
      const float m = matrix[col][row];
      const float ci = col == 0 ? c.x : col == 1 ? c.y : c.z;
      const float ei = col == 0 ? e.x : col == 1 ? e.y : e.z;
      centre += m * ci;
      half += std::fabs(m) * ei;
    }
    (row == 0 ? center.x : row == 1 ? center.y : center.z) += centre;
    (row == 0 ? extents.x : row == 1 ? extents.y : extents.z) = half;
  }
  Bounds out;
  out.center = center;
  out.extents = extents;
  return out;
}

}  // namespace engine
