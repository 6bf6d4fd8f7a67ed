// The idle tweeners: bob, bob and spin, pulse, spin; each stops and restores when disabled.
#include <gtest/gtest.h>

#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"
#include "game/util/floating_and_rotation_tweener.h"
#include "game/util/floating_tweener.h"
#include "game/util/pulsing_tweener.h"
#include "game/util/rotation_tweener.h"
#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// Leaves room for float rounding over many 1/60 s steps, yet stays far below the 0.25 offsets the
// tests look for.
constexpr float kTolerance = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Compares rotations rather than angles, because different Euler triples can describe the same
// rotation. The angles are printed only to make a failure readable.
void ExpectRotation(const Transform& t, Vector3 euler) {
  EXPECT_TRUE(t.rotation().ApproximatelyEquals(Quaternion::Euler(euler), 1e-5f))
      << "angles " << t.eulerAngles().x << ", " << t.eulerAngles().y << ", " << t.eulerAngles().z;
}

struct TweenerTest : ::testing::Test {
  HeadlessWorld w;  // 1/60 s frames

  GameObject* Make(Vector3 position) {
    GameObject* go = w->CreateGameObject("Idle");
    // The position is set before a test adds its tweener, because the tweener starts from wherever
    // the object is when it is enabled.
    go->transform().set_position(position);
    return go;
  }
};

TEST_F(TweenerTest, FloatingTweenerBobsBetweenItsHeightAndHalfAUnitAboveInTwoSecondLegs) {
  GameObject* go = Make({1, 3, 2});
  go->AddComponent<game::FloatingTweener>();
  Transform& t = go->transform();
  w.StepSeconds(1.0);
  ExpectNear(t.position(), {1, 3.25f, 2});  // in-out sine is half-way at half time
  w.StepSeconds(1.0);
  ExpectNear(t.position(), {1, 3.5f, 2});
  w.StepSeconds(1.0);
  ExpectNear(t.position(), {1, 3.25f, 2});
  w.StepSeconds(1.0);
  ExpectNear(t.position(), {1, 3.0f, 2});
  // From 4 s to 6 s the object rises again, which shows that the cycle repeats after one rise and
  // one fall.
  w.StepSeconds(2.0);
  ExpectNear(t.position(), {1, 3.5f, 2});
}

TEST_F(TweenerTest, DisablingAFloatingTweenerMidLegPutsItBackAndToggledItDoesNotDrift) {
  GameObject* go = Make({0, 3, 0});
  auto* bob = go->AddComponent<game::FloatingTweener>();
  Transform& t = go->transform();
  // At 0.7 s of a 2 s leg the in-out sine has done about 27% of the way, so y is near 3.14. If
  // disabling did not put the object back, the next enable would start from that height and each
  // round would climb.
  for (int round = 0; round < 5; ++round) {
    w.StepSeconds(0.7);
    EXPECT_GT(t.position().y, 3.05f);
    bob->set_enabled(false);
    ExpectNear(t.position(), {0, 3, 0});
    EXPECT_FALSE(tween::IsTweening(t));
    w.StepSeconds(0.3);
    ExpectNear(t.position(), {0, 3, 0});
    bob->set_enabled(true);
  }
  // Deactivating the object stops it the same way.
  w.StepSeconds(1.0);
  // The last round left the tweener enabled and one more second has passed, so the object is in
  // mid-bob when it is deactivated.
  go->SetActive(false);
  ExpectNear(t.position(), {0, 3, 0});
}

TEST_F(TweenerTest, ANewEnableBobsFromWhereTheObjectIsThen) {
  GameObject* go = Make({0, 3, 0});
  auto* bob = go->AddComponent<game::FloatingTweener>();
  bob->floatingPower = 2.0f;
  // AddComponent has already enabled the tweener at height 3. Switching it off, moving the object
  // and switching it on again must make 10 the new base: up to 12 with a power of 2, and back to
  // 10, not 3.
  bob->set_enabled(false);
  go->transform().set_position({0, 10, 0});
  bob->set_enabled(true);
  w.StepSeconds(2.0);
  ExpectNear(go->transform().position(), {0, 12, 0});
  bob->set_enabled(false);
  ExpectNear(go->transform().position(), {0, 10, 0});
}

TEST_F(TweenerTest, FloatingAndRotationTweenerBobsAndKeepsTurningAboutWorldY) {
  GameObject* go = Make({0, 1, 0});
  Transform& t = go->transform();
  t.set_rotation(Quaternion::Euler(0, 30, 0));
  go->AddComponent<game::FloatingAndRotationTweener>();
  // The turn is linear: a quarter of 330 degrees is 82.5, added to the starting 30. The bob is
  // half-way up its first leg.
  w.StepSeconds(1.0);
  ExpectNear(t.position(), {0, 1.25f, 0});
  ExpectRotation(t, {0, 112.5f, 0});  // 330 degrees to turn in 4 s
  w.StepSeconds(3.0);
  ExpectRotation(t, {0, 0, 0});
  // At 4 s the object stood at 30 + 330 = 360 degrees. A loop that began again from the starting
  // 30 would show 112.5 here instead of 82.5.
  w.StepSeconds(1.0);
  ExpectRotation(t, {0, 82.5f, 0});  // the next loop adds the same turn again
  w.StepSeconds(43.0);
  ExpectRotation(t, {0, 30, 0});  // twelve loops of 330 degrees: eleven whole turns
}

TEST_F(TweenerTest, FloatingAndRotationTweenerRestoresPositionAndLocalAngles) {
  GameObject* parent = Make({5, 0, 0});
  // With the parent moved and turned, world and local values differ, so restoring one in place of
  // the other would show. Position is checked in world space, rotation in local space.
  parent->transform().set_rotation(Quaternion::Euler(0, 90, 0));
  GameObject* go = w->CreateGameObject("Child", &parent->transform());
  Transform& t = go->transform();
  t.set_localPosition({0, 2, 0});
  t.set_localEulerAngles({10, 20, 0});
  const Vector3 position = t.position();
  const Quaternion local = t.localRotation();
  auto* tweener = go->AddComponent<game::FloatingAndRotationTweener>();
  w.StepSeconds(1.3);
  // Proves that the object had turned before the restore is checked; otherwise a tweener that did
  // nothing would pass.
  EXPECT_FALSE(t.localRotation().ApproximatelyEquals(local));
  tweener->set_enabled(false);
  ExpectNear(t.position(), position);
  EXPECT_TRUE(t.localRotation().ApproximatelyEquals(local, 1e-5f));
}

TEST_F(TweenerTest, PulsingTweenerAlternatesBetweenItsScaleAndOneAndAHalfTimesIt) {
  GameObject* go = Make({0, 0, 0});
  go->AddComponent<game::PulsingTweener>();
  Transform& t = go->transform();
  // The first quarter second puts the loop out of step with the legs, so each pass checks the end
  // of one 0.5 s leg and then the middle of the next. The middle is 1.25 whether the scale grows
  // or shrinks.
  w.StepSeconds(0.25);
  ExpectNear(t.localScale(), {1.25f, 1.25f, 1.25f});
  for (int leg = 1; leg <= 6; ++leg) {
    w.StepSeconds(0.25);
    const float expected = leg % 2 == 1 ? 1.5f : 1.0f;
    SCOPED_TRACE(leg);
    ExpectNear(t.localScale(), {expected, expected, expected});
    w.StepSeconds(0.25);
    ExpectNear(t.localScale(), {1.25f, 1.25f, 1.25f});
  }
}

TEST_F(TweenerTest, PulsingTweenerScalesFromItsOwnScaleAndRestoresIt) {
  GameObject* go = Make({0, 0, 0});
  Transform& t = go->transform();
  t.set_localScale({2, 1, 4});
  auto* pulse = go->AddComponent<game::PulsingTweener>();
  // AddComponent has already started a pulse with the default values. The fields are changed while
  // it is off, so that the next enable starts with the new ones.
  pulse->set_enabled(false);
  pulse->pulsingPower = 2.0f;
  pulse->Duration = 1.0f;
  pulse->set_enabled(true);
  w.StepSeconds(1.0);
  ExpectNear(t.localScale(), {4, 2, 8});
  // 0.4 s into the way back the scale is between its two ends, so the restore has something to
  // undo.
  w.StepSeconds(0.4);
  pulse->set_enabled(false);
  ExpectNear(t.localScale(), {2, 1, 4});
}

TEST_F(TweenerTest, RotationTweenerTurnsAQuarterTurnPerSecondAboutZAtSpeed90) {
  GameObject* go = Make({0, 0, 0});
  auto* spin = go->AddComponent<game::RotationTweener>();
  EXPECT_FLOAT_EQ(spin->speed, 90.0f);
  Transform& t = go->transform();
  for (int second = 1; second <= 6; ++second) {
    w.StepSeconds(1.0);
    SCOPED_TRACE(second);
    // Angles above 360 stand for the same rotation as their remainder: at second 5, 450 degrees is
    // the same turn as 90.
    ExpectRotation(t, {0, 0, 90.0f * second});
  }
}

TEST_F(TweenerTest, RotationTweenerRestoresTheWorldAnglesItRemembered) {
  GameObject* parent = Make({0, 0, 0});
  parent->transform().set_rotation(Quaternion::Euler(0, 45, 0));
  GameObject* go = w->CreateGameObject("Child", &parent->transform());
  Transform& t = go->transform();
  t.set_localRotation(Quaternion::Euler(0, 0, 0));
  auto* spin = go->AddComponent<game::RotationTweener>();
  spin->set_enabled(false);
  // The parent is turned 45 degrees, so world angles of zero mean a local turn of -45. This
  // differs from the state at the first enable, so the tweener must remember the angles anew.
  t.set_eulerAngles({0, 0, 0});
  spin->speed = 180.0f;
  spin->set_enabled(true);
  ExpectNear(spin->originalRotation, {0, 0, 0});
  w.StepSeconds(0.5);
  ExpectRotation(t, {0, 0, 90});  // a world rotation, whatever the parent does
  spin->set_enabled(false);
  ExpectRotation(t, {0, 0, 0});
}

TEST_F(TweenerTest, DestroyingAnObjectWithTweenersEndsTheirTweens) {
  GameObject* go = Make({0, 3, 0});
  go->AddComponent<game::FloatingAndRotationTweener>();
  go->AddComponent<game::PulsingTweener>();
  go->AddComponent<game::RotationTweener>();
  w.StepSeconds(0.5);
  // The bob and the turn are two tweens of one component; the pulse and the spin add one each.
  EXPECT_EQ(TweenSystem::Of(w.world()).ActiveCount(), 4);
  w->Destroy(go);
  // The count is read only after two more frames, which gives the destruction time to take effect.
  w.StepFrames(2);
  EXPECT_EQ(TweenSystem::Of(w.world()).ActiveCount(), 0);
}

TEST_F(TweenerTest, TweenersFoldTheirRememberedStateIntoTheWorldHash) {
  GameObject* go = Make({0, 3, 0});
  auto* spin = go->AddComponent<game::RotationTweener>();
  // No frame runs between the two hashes, so the changed field alone must account for the
  // difference.
  const std::uint64_t before = w->StateHash();
  spin->originalRotation = {0, 0, 45};
  EXPECT_NE(w->StateHash(), before);
}

}  // namespace
