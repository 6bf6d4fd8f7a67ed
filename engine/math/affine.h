#pragma once
// A 3-D affine map: a linear part (its three columns) and a translation. Transforms keep their
// local-to-world and world-to-local maps in this form, so turning a point between the two
// spaces costs one product instead of a walk up the parent chain.
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

struct Affine {
  Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};  // columns: where the unit axes go
  Vector3 t{};                                  // where the origin goes

  Vector3 Apply(Vector3 p) const { return x * p.x + y * p.y + z * p.z + t; }
  Vector3 ApplyLinear(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }

  /// Scale, then rotate, then move: a transform's local values as a map into its parent.
  static Affine Trs(Vector3 position, Quaternion rotation, Vector3 scale) {
    return {rotation * Vector3{scale.x, 0, 0}, rotation * Vector3{0, scale.y, 0}, rotation * Vector3{0, 0, scale.z},
            position};
  }

  /// The inverse of Trs. An axis scaled to zero maps to zero, as Transform's own point
  /// conversion does, instead of to infinities.
  static Affine InverseTrs(Vector3 position, Quaternion rotation, Vector3 scale) {
    auto inverse = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
    const Vector3 inv{inverse(scale.x), inverse(scale.y), inverse(scale.z)};
    const Quaternion back = Quaternion::Inverse(rotation);
    Affine m{Vector3::Scale(inv, back * Vector3{1, 0, 0}), Vector3::Scale(inv, back * Vector3{0, 1, 0}),
             Vector3::Scale(inv, back * Vector3{0, 0, 1}), {}};
    m.t = -m.ApplyLinear(position);
    return m;
  }

  /// `a` after `b`: (a * b).Apply(p) == a.Apply(b.Apply(p)) up to rounding.
  friend Affine operator*(const Affine& a, const Affine& b) {
    return {a.ApplyLinear(b.x), a.ApplyLinear(b.y), a.ApplyLinear(b.z), a.Apply(b.t)};
  }
};

}  // namespace engine
