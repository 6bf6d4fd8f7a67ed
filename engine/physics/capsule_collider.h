#pragma once
// A capsule collider: a cylinder with half-sphere caps along one local axis. `height` is the
// whole length, caps included; a height below twice the radius gives a sphere. The radius scales
// with the larger of the two other axes, the height with the capsule's own axis.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void set_radius(float radius);
  float height() const { return height_; }
  void set_height(float height);
  /// 0 = x, 1 = y, 2 = z; other values are refused with an error.
  int direction() const { return direction_; }
  void set_direction(int axis);

  ColliderShape ScaledShape(Vector3 lossyScale) const override;
  void HashState(StateHasher& hasher) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
