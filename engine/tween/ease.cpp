/*
 * Turns linear progress into eased progress with stateless formulas. EaseValue clamps its input
 * and selects a curve; the power and bounce families go through shared helpers and the rest are
 * written in place. The curves run from 0 to 1 up to float rounding, but the back and elastic ones
 * leave that range on the way.
 */
#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;
constexpr float kBack = 1.70158f;  // the usual 10% overshoot
// InOutBack halves the height of each half, which would halve the overshoot too; the larger
// constant brings it back to about 10%.
constexpr float kBackInOut = kBack * 1.525f;

// Four pieces of equally steep parabolas. Each inner breakpoint gives 1, so the pieces join, and
// the dips between bottom out at 0.75, 0.9375 and 0.984375. For t = 0.5 the second piece gives
// about 0.0156 + 0.75 = 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Pow(float b, int e) {
  float r = 1.0f;
  for (int i = 0; i < e; ++i) r *= b;
  return r;
}

float In(int power, float t) { return Pow(t, power); }
float Out(int power, float t) { return 1.0f - Pow(1.0f - t, power); }
// The factor 2^(power - 1) makes the halves meet at 0.5: for power 3, 4 * 0.125.
float InOut(int power, float t) {
  return t < 0.5f ? Pow(2.0f, power - 1) * Pow(t, power) : 1.0f - Pow(-2.0f * t + 2.0f, power) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // The circular curves also rely on this, as t above 1 would put a negative number under their
  // square roots.
  t = Mathf::Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return In(2, t);
    case Ease::OutQuad: return Out(2, t);
    case Ease::InOutQuad: return InOut(2, t);
    case Ease::InCubic: return In(3, t);
    case Ease::OutCubic: return Out(3, t);
    case Ease::InOutCubic: return InOut(3, t);
    case Ease::InQuart: return In(4, t);
    case Ease::OutQuart: return Out(4, t);
    case Ease::InOutQuart: return InOut(4, t);
    case Ease::InQuint: return In(5, t);
    case Ease::OutQuint: return Out(5, t);
    case Ease::InOutQuint: return InOut(5, t);
    // The exponential curves are pinned at both ends: 2^-10 is not quite zero.
    case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t == 0.0f || t == 1.0f) return t;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
    // Dips below zero first: t = 0.5 gives about -0.088, so users of the value must accept that.
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
      return t < 0.5f ? (Pow(2.0f * t, 2) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                      : (Pow(2.0f * t - 2.0f, 2) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
    case Ease::InElastic: {
      // Without this, t = 0 would give about -0.0005, since the envelope is 2^-10 there.
      if (t == 0.0f || t == 1.0f) return t;
      constexpr float c = 2.0f * kPi / 3.0f;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
    }
    case Ease::OutElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      constexpr float c = 2.0f * kPi / 3.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
    }
    case Ease::InOutElastic: {
      if (t == 0.0f || t == 1.0f) return t;
      // At t = 0.5 the sine is -1 in both formulas, so each gives 0.5 and the halves join.
      constexpr float c = 2.0f * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f + 1.0f;
    }
    // The bounce mirrored in time and value, so the small hops come first.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached when `ease` matches no case; acts as Linear.
  return t;
}

}  // namespace engine
