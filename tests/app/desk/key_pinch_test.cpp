// The keyboard's pinch: held + or - plays two touches that spread or close about the middle.
#include <gtest/gtest.h>

#include "app/desk/key_pinch.h"
#include "tests/support/headless_world.h"

namespace {

// Reads touches 0 and 1, so both must exist; the test asserts the count first.
float Gap(const engine::Input& in) { return (in.GetTouch(1).position - in.GetTouch(0).position).magnitude(); }

TEST(KeyPinch, HeldKeysSpreadOrCloseTwoTouchesAndLettingGoLiftsThem) {
  testing_support::HeadlessWorld w;
  w->AddSystem<app::desk::KeyPinch>();
  engine::Input& in = w->input;
  // Both keys share one world, so the first pinch has to be lifted fully before the second begins.
  for (const int key : {'=', '-'}) {
    in.InjectKeyDown(key);
    w.StepFrames(3);
    ASSERT_EQ(in.touchCount(), 2) << static_cast<char>(key);
    const float first = Gap(in);
    w.StepFrames(10);
    // Compares two truths: for '=' the gap must have grown, for '-' it must not have.
    EXPECT_EQ(Gap(in) > first, key == '=') << static_cast<char>(key);
    // The mean of the two x positions, for example 440 and 640 giving 540.
    EXPECT_NEAR((in.GetTouch(0).position + in.GetTouch(1).position).x * 0.5f, 540.0f, 0.5f) << "about the middle";
    in.InjectKeyUp(key);
    w.StepFrames(3);
    EXPECT_EQ(in.touchCount(), 0);
  }
}

}  // namespace
