#pragma once
// The procedural motion a state plays. Each kind is a function of the state's phase (0 at its
// start, 1 at the end of one cycle) and the seconds spent in it:
//   None     no offset
//   Hop      up by amount * sin(pi * phase): rises and comes back down
//   Pulse    scale 1 + amount * sin(pi * phase): swells and settles
//   FloatUp  up by amount * (1 - (1 - phase)^2) while alpha falls to 0: rises and fades
//   Spin     turns amount degrees about y per cycle
//   Shake    side to side by up to amount at `frequency` Hz; dies out over a one-shot state
#include "engine/anim/animator_pose.h"

namespace engine {

struct AnimatorMotion {
  enum class Kind { None, Hop, Pulse, FloatUp, Spin, Shake };

  Kind kind = Kind::None;
  float amount = 0.0f;
  float frequency = 0.0f;

  static AnimatorMotion None() { return {}; }
  static AnimatorMotion Hop(float height = 0.5f) { return {Kind::Hop, height, 0}; }
  static AnimatorMotion Pulse(float amount = 0.2f) { return {Kind::Pulse, amount, 0}; }
  static AnimatorMotion FloatUp(float height = 1.0f) { return {Kind::FloatUp, height, 0}; }
  static AnimatorMotion Spin(float degreesPerCycle = 360.0f) { return {Kind::Spin, degreesPerCycle, 0}; }
  static AnimatorMotion Shake(float amplitude = 0.1f, float frequency = 12.0f) { return {Kind::Shake, amplitude, frequency}; }

  /// `phase` in [0, 1]; `fading` makes a shake die out towards the end of the phase.
  AnimatorPose Evaluate(float phase, float seconds, bool fading) const;
};

}  // namespace engine
