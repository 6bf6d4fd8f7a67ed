#pragma once
// A box collider: `size` is the full edge length on each local axis, before scale.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return size_; }
  /// Negative or non-finite sizes are refused with an error.
  void set_size(Vector3 size);

  ColliderShape ScaledShape(Vector3 lossyScale) const override;
  void HashState(StateHasher& hasher) const override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace engine
