#pragma once
// Drives a transform's world or local rotation toward Euler angles in one of the rotate modes.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_driver.h"
#include "engine/tween/tween_types.h"

namespace engine::detail {

class RotationDriver final : public TweenDriver {
 public:
  RotationDriver(Transform& target, bool local, Vector3 endEuler, RotateMode mode)
      : target_(&target), local_(local), end_(endEuler), mode_(mode) {}

  void Capture(bool relative) override;
  float Distance() const override;
  void Apply(float e, std::int64_t increments) override;

 private:
  Quaternion Read(const Transform& t) const { return local_ ? t.localRotation() : t.rotation(); }
  void Write(Transform& t, Quaternion q) const;

  Ref<Transform> target_;
  bool local_;
  Vector3 end_;
  RotateMode mode_;
  Quaternion start_;
  Vector3 startEuler_;
  Vector3 change_;  // Euler change (FullTurns, Add)
  Vector3 axis_;    // the shortest turn (Shortest)
  float angle_ = 0;
};

}  // namespace engine::detail
