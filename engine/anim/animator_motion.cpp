/*
 * Turns a motion's kind and settings into a pose for one moment, with no stored state, so the same
 * inputs give the same pose.
 */
#include "engine/anim/animator_motion.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

AnimatorPose AnimatorMotion::Evaluate(float phase, float seconds, bool fading) const {
  const float t = Mathf::Clamp01(phase);
  AnimatorPose pose;
  switch (kind) {
    case Kind::None:
      break;
    case Kind::Hop:
      pose.position.y = amount * std::sin(Mathf::PI * t);
      break;
    case Kind::Pulse: {
      const float s = 1.0f + amount * std::sin(Mathf::PI * t);
      pose.scale = {s, s, s};
      break;
    }
    case Kind::FloatUp:
      // Halfway, with amount 1, the height is 1 - 0.25 = 0.75 and alpha is 0.5.
      pose.position.y = amount * (1.0f - (1.0f - t) * (1.0f - t));
      pose.alpha = 1.0f - t;
      break;
    case Kind::Spin:
      pose.rotation = Quaternion::AngleAxis(amount * t, Vector3::up());
      break;
    // Driven by seconds, not phase, so the state's length does not alter the shake's rate.
    case Kind::Shake: {
      // Two detuned sines so the shake does not look like a plain swing.
      const float w = 2.0f * Mathf::PI * frequency * seconds;
      const float fade = fading ? 1.0f - t : 1.0f;
      pose.position.x = amount * fade * std::sin(w);
      pose.position.z = 0.5f * amount * fade * std::sin(1.7f * w + 1.0f);
      break;
    }
  }
  return pose;
}

}  // namespace engine
