/*
 * Keeps a capsule's radius, height and axis, and derives the scaled shape from them. Each setter
 * refuses bad input and keeps the old value, and calls ShapeChanged only on a real change. Radius
 * and height are not checked against each other when set; ScaledShape reconciles them.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"

namespace engine {

void CapsuleCollider::set_radius(float radius) {
  if (!std::isfinite(radius) || radius < 0) {
    Debug::LogError(fmt::format("CapsuleCollider on '{}': radius {} must be finite and not negative",
                                gameObject().name(), radius));
    return;
  }
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::set_height(float height) {
  if (!std::isfinite(height) || height < 0) {
    Debug::LogError(fmt::format("CapsuleCollider on '{}': height {} must be finite and not negative",
                                gameObject().name(), height));
    return;
  }
  if (height_ == height) return;
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::set_direction(int axis) {
  if (axis < 0 || axis > 2) {
    Debug::LogError(fmt::format("CapsuleCollider on '{}': direction {} is not an axis (0 = x, 1 = y, 2 = z)",
                                gameObject().name(), axis));
    return;
  }
  if (direction_ == axis) return;
  direction_ = axis;
  ShapeChanged();
}

ColliderShape CapsuleCollider::ScaledShape(Vector3 s) const {
  const float scale[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.axis = direction_;
  // The cross-section stays round, so the larger of the two sideways scales wins. For direction 1
  // those are z and x: scales of 3 and 2 turn radius 0.5 into 1.5.
  shape.radius = radius_ * std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
  // Height includes both end caps, so it cannot fall below the diameter: a scaled height of 2 with
  // radius 1.5 becomes 3, a sphere.
  shape.height = std::max(height_ * scale[direction_], 2.0f * shape.radius);
  return shape;
}

void CapsuleCollider::HashState(StateHasher& h) const {
  Collider::HashState(h);
  h.Add(radius_);
  h.Add(height_);
  h.Add(direction_);
}

}  // namespace engine
