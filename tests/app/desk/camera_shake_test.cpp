// The haptics' camera shake.
#include <gtest/gtest.h>

#include "app/desk/camera_shake.h"

using app::desk::CameraShake;
using platform::HapticImpact;

namespace {

// The strongest offset of one impact over its life, sampled at 240 Hz.
float Peak(HapticImpact impact) {
  // The samples run from 10.0 to just short of 11.0, so the impact's own start time has to be
  // taken into account, not just the clock.
  CameraShake shake;
  shake.Add(impact, 10.0);
  float peak = 0;
  for (int i = 0; i < 240; ++i) peak = std::max(peak, shake.Offset(10.0 + i / 240.0).magnitude());
  return peak;
}

TEST(CameraShake, StrongerImpactsShakeHarderAndLongerThenDieAway) {
  EXPECT_GT(Peak(HapticImpact::Light), 0.01f);
  EXPECT_LT(Peak(HapticImpact::Light), Peak(HapticImpact::Medium));
  EXPECT_LT(Peak(HapticImpact::Medium), Peak(HapticImpact::Heavy));
  EXPECT_LT(CameraShake::ProfileOf(HapticImpact::Light).seconds, CameraShake::ProfileOf(HapticImpact::Heavy).seconds);

  CameraShake shake;
  EXPECT_EQ(shake.Offset(0), engine::Vector3{});
  shake.Add(HapticImpact::Light, 1.0);
  EXPECT_GT(shake.Offset(1.0).magnitude(), 0.0f) << "the first frame already shows it";
  EXPECT_FALSE(shake.idle(1.0));
  // The end is exclusive: at exactly start plus length the offset is a true zero and the shake is
  // idle.
  const double end = 1.0 + CameraShake::ProfileOf(HapticImpact::Light).seconds;
  EXPECT_EQ(shake.Offset(end), engine::Vector3{});
  EXPECT_TRUE(shake.idle(end));
}

TEST(CameraShake, ABurstOfImpactsStaysWithinBounds) {
  CameraShake shake;
  // Fifty impacts at one instant are the worst case for summing. The small tolerance covers float
  // rounding at the cap.
  for (int i = 0; i < 50; ++i) shake.Add(HapticImpact::Heavy, 2.0);
  for (int i = 0; i < 100; ++i) EXPECT_LE(shake.Offset(2.0 + i / 300.0).magnitude(), CameraShake::kMaxOffset + 1e-5f);
  shake.Prune(10.0);
  // Asked about 2.0, when the shakes would still be running, so it holds just because Prune
  // removed them.
  EXPECT_TRUE(shake.idle(2.0)) << "pruned shakes are gone";
}

}  // namespace
