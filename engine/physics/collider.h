#pragma once
// The base of every collision shape. A collider belongs to the nearest enabled Rigidbody on its
// object or an ancestor and moves with it; without one it is static (code may still move it).
// Triggers raise OnTriggerEnter/OnTriggerExit instead of colliding. Shapes use the transform's
// lossy scale.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/bounds.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;
class StateHasher;
namespace detail {
struct ColliderEntry;
}

/// A collider's shape in world units (scale applied), centred on the shape's origin.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 halfExtents{};  // box
  float radius = 0.0f;    // sphere, capsule
  float height = 0.0f;    // capsule, caps included
  int axis = 1;           // capsule: 0 = x, 1 = y, 2 = z
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool trigger);
  /// The shape's centre in the transform's local space.
  Vector3 center() const { return center_; }
  /// Non-finite centres are refused with an error.
  void set_center(Vector3 center);

  /// The enabled Rigidbody on this object or the nearest ancestor that has one; null if static.
  Rigidbody* attachedRigidbody() const;
  /// The shape's centre in world space.
  Vector3 worldCenter() const;
  /// The world-space box around the shape as its transform places it now.
  Bounds bounds() const;

  /// The shape for the given lossy scale.
  virtual ColliderShape ScaledShape(Vector3 lossyScale) const = 0;

  void OnEnable() final;
  void OnDisable() final;
  void HashState(StateHasher& hasher) const override;

 protected:
  Collider() = default;
  /// Subclasses call this when a shape value changes; the next physics step picks it up.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  detail::ColliderEntry* entry_ = nullptr;  // set while the collider takes part in physics
  Vector3 center_{};
  bool isTrigger_ = false;
  std::uint64_t sequence_ = 0;  // registration order, so trigger events come in the same order every run
};

}  // namespace engine
