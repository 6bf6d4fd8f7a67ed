#pragma once
// The visual offset an animator adds to its object when drawn: a position offset in the parent's
// space (added to the local position), a rotation after the local rotation, a scale multiplier
// and an alpha multiplier. Children inherit it through the hierarchy. The Transform itself is
// never changed.
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

struct AnimatorPose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale{1, 1, 1};
  float alpha = 1.0f;

  bool IsIdentity() const {
    return position == Vector3::zero() && rotation == Quaternion::identity() && scale == Vector3::one() && alpha == 1.0f;
  }
};

}  // namespace engine
