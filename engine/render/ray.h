#pragma once
// A half-line: an origin and a unit direction (what Camera::ScreenPointToRay gives for picking).
#include "engine/math/vector.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};

  constexpr Ray() = default;
  /// The direction is normalised (a zero direction stays zero).
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
