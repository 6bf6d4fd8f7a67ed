/*
 * Keeps a box's local edge lengths and derives scaled half-extents from them on request. The
 * setter checks all three axes before storing anything, so a refused size leaves the old one
 * whole, and ShapeChanged runs only when the value differs.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"

namespace engine {

void BoxCollider::set_size(Vector3 size) {
  auto bad = [](float v) { return !std::isfinite(v) || v < 0; };
  if (bad(size.x) || bad(size.y) || bad(size.z)) {
    Debug::LogError(fmt::format("BoxCollider on '{}': size ({}, {}, {}) must be finite and not negative",
                                gameObject().name(), size.x, size.y, size.z));
    return;
  }
  if (size_ == size) return;
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::ScaledShape(Vector3 s) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  // The absolute value keeps extents positive under a mirroring scale: size 2 at scale -3 gives 3.
  shape.halfExtents = {std::fabs(size_.x * s.x) * 0.5f, std::fabs(size_.y * s.y) * 0.5f,
                       std::fabs(size_.z * s.z) * 0.5f};
  return shape;
}

void BoxCollider::HashState(StateHasher& h) const {
  Collider::HashState(h);
  h.Add(size_);
}

}  // namespace engine
