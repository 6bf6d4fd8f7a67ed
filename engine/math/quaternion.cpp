/*
 * Implements rotations by converting to glm types, computing there and converting back, with
 * degrees at the interface and radians inside. Euler and eulerAngles rely on the same axis order,
 * so they must change together. Since q and -q are the same rotation, the interpolations negate
 * one end when the dot product is negative, while Angle and ApproximatelyEquals take its absolute
 * value.
 */
#include "engine/math/quaternion.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// glm's constructor takes w first, while Quaternion keeps it last.
glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromGlm(glm::vec3 v) { return {v.x, v.y, v.z}; }

float WrapDegrees(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  // fmod of a tiny negative number plus 360 rounds to 360 itself.
  if (r >= 360.0f) r = 0.0f;
  return r;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  glm::quat qx = glm::angleAxis(x * Mathf::Deg2Rad, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(y * Mathf::Deg2Rad, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(z * Mathf::Deg2Rad, glm::vec3(0, 0, 1));
  return FromGlm(qy * qx * qz);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  // normalized() returns the zero vector itself for lengths up to 1e-5, so this comparison also
  // catches axes that are merely too short.
  if (n == Vector3::zero()) return identity();
  return FromGlm(glm::angleAxis(degrees * Mathf::Deg2Rad, ToGlm(n)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r == Vector3::zero()) {
    // Looking straight along `up`: any right vector perpendicular to forward will do.
    r = Vector3::Cross(Vector3::forward(), f).normalized();
    // Reached when forward lies along z as well, which makes the second cross product vanish too.
    if (r == Vector3::zero()) r = Vector3::right();
  }
  // f and r are perpendicular unit vectors, so u needs no normalising.
  Vector3 u = Vector3::Cross(f, r);
  glm::mat3 m(ToGlm(r), ToGlm(u), ToGlm(f));  // columns
  return FromGlm(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::Inverse(Quaternion q) { return FromGlm(glm::inverse(ToGlm(q))); }

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  glm::quat ga = ToGlm(a), gb = ToGlm(b);
  if (glm::dot(ga, gb) < 0) gb = -gb;  // the shorter arc
  return FromGlm(glm::normalize(glm::slerp(ga, gb, t)));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  glm::quat ga = ToGlm(a), gb = ToGlm(b);
  if (glm::dot(ga, gb) < 0) gb = -gb;
  // Blending the components linearly shortens the quaternion between distinct rotations, hence the
  // normalise. The path is the same arc as Slerp's, but the turning speed varies along it.
  return FromGlm(glm::normalize(glm::quat(ga.w + (gb.w - ga.w) * t, ga.x + (gb.x - ga.x) * t,
                                          ga.y + (gb.y - ga.y) * t, ga.z + (gb.z - ga.z) * t)));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(Dot(a.normalized(), b.normalized()));
  // Rounding can push the dot product past 1, where acos gives NaN. For identity against a 90
  // degree turn, d is about 0.707, whose acos is 45 degrees, doubled to 90.
  d = Mathf::Clamp(d, 0.0f, 1.0f);
  return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Also keeps the division below from dividing by zero. With 90 degrees to go and a limit of 30,
  // t is 1/3; a negative limit is clamped to t = 0 by Slerp, so it leaves the rotation at `from`.
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(Dot(*this, *this));
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

// The x angle comes from asin, so it lies within 90 degrees of zero before wrapping. Angles
// outside that range return as an equivalent triple: Euler(100, 0, 0) reads back as about (80,
// 180, 180).
Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix of Ry * Rx * Rz; row 1 column 2 is -sin(x).
  glm::mat3 m = glm::mat3_cast(glm::normalize(ToGlm(*this)));
  // glm is column-major: m[col][row].
  float m12 = m[2][1], m10 = m[0][1], m11 = m[1][1], m02 = m[2][0], m22 = m[2][2];
  float m00 = m[0][0], m20 = m[0][2];
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  // Both atan2 pairs are scaled by cos(x), so they fade to noise as x nears 90 degrees either way.
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: fold the whole remaining turn into y.
    ez = 0.0f;
    // At x = 90 only y - z can be recovered, and at x = -90 only y + z: Euler(90, 30, 10) reads
    // back as about (90, 20, 0).
    ey = std::atan2(-m20, m00);
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg),
          WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::operator*(Quaternion b) const { return FromGlm(ToGlm(*this) * ToGlm(b)); }

Vector3 Quaternion::operator*(Vector3 v) const { return FromGlm(ToGlm(*this) * ToGlm(v)); }

bool Quaternion::ApproximatelyEquals(Quaternion o, float tolerance) const {
  // The tolerance applies to 1 - cos(half the angle between them), not to degrees; the default
  // 1e-5 admits about half a degree.
  return 1.0f - std::fabs(Dot(normalized(), o.normalized())) < tolerance;
}

}  // namespace engine
