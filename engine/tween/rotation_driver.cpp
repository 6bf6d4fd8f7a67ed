/*
 * Turns a transform from the rotation it holds at capture, by a change in Euler angles or by one
 * angle about one axis. Capture must run before Distance and Apply, which read the change it
 * stores. Apply builds each rotation from the captured start, not from the previous result, so
 * rounding errors do not pile up.
 */
#include "engine/tween/rotation_driver.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine::detail {
namespace {

// Whole increments of an endless spin, folded into one turn: the rotation is the same and the
// angles stay small enough for float precision however long the spin runs.
float TurnOffset(float change, std::int64_t increments) {
  if (increments == 0) return 0.0f;
  // Multiplied as doubles, then folded: 90 degrees after 5 increments is 450, which leaves 90.
  // fmod keeps the sign of a backward spin.
  return static_cast<float>(std::fmod(static_cast<double>(change) * static_cast<double>(increments), 360.0));
}

Vector3 TurnOffset(Vector3 change, std::int64_t increments) {
  return {TurnOffset(change.x, increments), TurnOffset(change.y, increments), TurnOffset(change.z, increments)};
}

}  // namespace

void RotationDriver::Capture(bool relative) {
  Transform* t = target_.get();
  if (!t) return;
  start_ = Read(*t);
  startEuler_ = start_.eulerAngles();
  switch (mode_) {
    case RotateMode::FullTurns:
      // From 350 to 10 this gives -340, the long way back, where Shortest would turn 20.
      change_ = relative ? end_ : end_ - startEuler_;
      break;
    case RotateMode::Add:
      change_ = end_;
      break;
    case RotateMode::Shortest: {
      const Quaternion goal = Quaternion::Euler(relative ? startEuler_ + end_ : end_);
      // The turn is taken in the start's own frame, so Apply has to multiply it on the right.
      Quaternion delta = (Quaternion::Inverse(start_) * goal).normalized();
      if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};  // the shorter arc
      const float w = Mathf::Clamp(delta.w, -1.0f, 1.0f);
      const float s = std::sqrt(1.0f - w * w);
      // Near zero turn the axis is undefined and the division by s would blow up.
      if (s < 1e-6f) {
        angle_ = 0.0f;
        axis_ = Vector3::up();
      } else {
        angle_ = 2.0f * std::acos(w) * Mathf::Rad2Deg;
        axis_ = Vector3(delta.x, delta.y, delta.z) / s;
      }
      break;
    }
  }
}

float RotationDriver::Distance() const { return mode_ == RotateMode::Shortest ? angle_ : change_.magnitude(); }

void RotationDriver::Apply(float e, std::int64_t increments) {
  Transform* t = target_.get();
  if (!t) return;
  switch (mode_) {
    case RotateMode::FullTurns:
      Write(*t, Quaternion::Euler(startEuler_ + change_ * e + TurnOffset(change_, increments)));
      break;
    case RotateMode::Add: {
      const Quaternion turn = Quaternion::Euler(change_ * e + TurnOffset(change_, increments));
      // On the right the turn is about the transform's own axes, on the left about the world's.
      Write(*t, local_ ? start_ * turn : turn * start_);
      break;
    }
    case RotateMode::Shortest:
      Write(*t, start_ * Quaternion::AngleAxis(angle_ * e + TurnOffset(angle_, increments), axis_));
      break;
  }
}

void RotationDriver::Write(Transform& t, Quaternion q) const {
  if (local_) t.set_localRotation(q);
  else t.set_rotation(q);
}

}  // namespace engine::detail
