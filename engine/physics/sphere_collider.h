#pragma once
// A sphere collider. Under non-uniform scale the radius follows the largest axis.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  /// Negative or non-finite radii are refused with an error.
  void set_radius(float radius);

  ColliderShape ScaledShape(Vector3 lossyScale) const override;
  void HashState(StateHasher& hasher) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
