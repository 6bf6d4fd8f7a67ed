// Easing curves: the standard formulas at their ends and at telling points in between.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/tween/ease.h"

using engine::Ease;
using engine::EaseValue;

namespace {

// Checks the easing function as plain arithmetic, with no world or tween involved. It sweeps the
// whole enumeration for the end values and clamping, compares chosen curves with hand-computed
// points, and samples one curve for its overshoot.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneAndClampsProgress) {
  // Relies on the enumerators being contiguous from 0 with InOutBounce last; a curve added after
  // it would go untested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-6f);
    // Exact equality holds because clamped progress is the very same input.
    EXPECT_EQ(EaseValue(e, -0.5f), EaseValue(e, 0.0f));
    EXPECT_EQ(EaseValue(e, 1.5f), EaseValue(e, 1.0f));
  }
}

TEST(EaseTest, CurvesFollowTheStandardFormulas) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // InOut curves are sampled on both sides of 0.5, where the formula changes: InOutQuad at 0.75 is
  // 1 - 0.5^2 / 2 = 0.875.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.29289322f},      // 1 - cos(pi/4)
      {Ease::OutSine, 0.5f, 0.70710678f},     // sin(pi/4)
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::OutBack, 0.5f, 1.0876975f},      // 1 + 2.70158 (-0.5)^3 + 1.70158 (-0.5)^2
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.2f, 0.3025f},       // 7.5625 t^2 on the first arc
      {Ease::InOutExpo, 0.25f, 0.015625f},    // 2^-5 / 2
      {Ease::InOutExpo, 0.75f, 0.984375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(EaseTest, OutBackOvershootsBeforeSettling) {
  float peak = 0.0f;
  // The maximum lies near t = 0.58, which steps of 0.01 hit closely.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 100.0f));
  EXPECT_NEAR(peak, 1.1f, 0.01f);  // the usual 10% overshoot
}

}  // namespace
