#pragma once
// Where and how an object is drawn: its transform chain with every active animator's pose
// applied on the way down. For each object from the root: local position + pose position,
// local rotation * pose rotation, local scale * pose scale; alphas multiply. Without animators
// this is exactly the Transform's own placement.
#include <glm/mat4x4.hpp>

#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

struct DrawTransform {
  /// Local to world, as drawn.
  glm::mat4 matrix{1.0f};
  /// The drawn rotation and scale, composed without the skew that rotated non-uniform parents
  /// add (for billboards and particles).
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
  /// Product of the poses' alphas from the root down; multiplies the colours drawn.
  float alpha = 1.0f;

  static DrawTransform Of(const Transform& transform);

  Vector3 position() const { return {matrix[3][0], matrix[3][1], matrix[3][2]}; }
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation * local; }
};

}  // namespace engine
