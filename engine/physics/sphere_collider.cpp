/*
 * Checks and stores the radius, reports a real change through ShapeChanged(), and feeds the radius
 * to the scaled physics shape and the state hash.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"

namespace engine {

void SphereCollider::set_radius(float radius) {
  if (!std::isfinite(radius) || radius < 0) {
    Debug::LogError(fmt::format("SphereCollider on '{}': radius {} must be finite and not negative",
                                gameObject().name(), radius));
    return;
  }
  if (radius_ == radius) return;
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::ScaledShape(Vector3 s) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  // Absolute values keep a mirrored axis from giving a negative radius: 0.5 under scale (1, -3, 2)
  // becomes 1.5.
  shape.radius = radius_ * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return shape;
}

void SphereCollider::HashState(StateHasher& h) const {
  Collider::HashState(h);
  h.Add(radius_);
}

}  // namespace engine
