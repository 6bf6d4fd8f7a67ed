/*
 * Setters store a value and report it through ShapeChanged, which reaches the physics only while
 * entry_ is set. OnEnable registers the collider with its world's PhysicsSystem, which sets
 * entry_; OnDisable or the destructor takes it out again. The geometry queries read the transform
 * at the time of the call, so they can run ahead of the Bullet objects, which catch up during a
 * step.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

Collider::~Collider() {
  // Normally gone with OnDisable; this covers a system torn down in an unusual order.
  if (entry_) PhysicsSystem::RemoveCollider(*this);
}

void Collider::set_isTrigger(bool trigger) {
  // An unchanged value returns early, because a report makes the next step rebuild the collider's
  // Bullet objects.
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::set_center(Vector3 center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    Debug::LogError(fmt::format("Collider on '{}': the centre must be finite", gameObject().name()));
    return;
  }
  if (center_ == center) return;
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (entry_) PhysicsSystem::ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The walk goes from the collider's own object towards the root, so the nearest body wins. A
  // disabled body is passed over and the search goes on above it.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      auto* body = dynamic_cast<Rigidbody*>(c.get());
      if (body && body->isActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

Vector3 Collider::worldCenter() const { return transform().TransformPoint(center_); }

Bounds Collider::bounds() const {
  const Transform& t = transform();
  const ColliderShape shape = ScaledShape(t.lossyScale());
  const Quaternion q = t.rotation();
  Bounds b;
  b.center = worldCenter();
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const Vector3 h = shape.halfExtents;
      // Summing the absolute rotated axes, each weighted by its half size, gives the tight box:
      // half sizes of 1 turned 45 degrees about y reach about 1.41 along x and z, and 1 along y.
      b.extents = Abs(q * Vector3::right()) * h.x + Abs(q * Vector3::up()) * h.y + Abs(q * Vector3::forward()) * h.z;
      break;
    }
    case ColliderShape::Kind::Sphere:
      b.extents = Vector3::one() * shape.radius;
      break;
    case ColliderShape::Kind::Capsule: {
      const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
      // Half the distance between the cap centres: height 2 and radius 0.5 leave 0.5, so an
      // upright capsule extends 0.5 + 0.5 = 1 along y and 0.5 sideways.
      const float halfSegment = shape.height * 0.5f - shape.radius;
      b.extents = Abs(q * axes[shape.axis]) * halfSegment + Vector3::one() * shape.radius;
      break;
    }
  }
  return b;
}

void Collider::OnEnable() { PhysicsSystem::Of(world()).AddCollider(*this); }

void Collider::OnDisable() {
  if (entry_) PhysicsSystem::RemoveCollider(*this);
}

void Collider::HashState(StateHasher& h) const {
  h.Add(isTrigger_);
  h.Add(center_);
}

}  // namespace engine
