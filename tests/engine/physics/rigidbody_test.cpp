// Rigid bodies: thrown cards that land and rest, force modes, kinematic hand-offs, settings.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Quaternion;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;
using physics_test::PhysicsTest;

// Drops, throws, pushes and freezes bodies in a headless world and compares the outcome with
// values worked out from the step length. Most tests follow one pattern: build objects through the
// fixture, set the body up, take a number of steps, then read the transform or velocity back. This
// constant must equal the 0.02 that PhysicsTest gives its world, because the expected speeds and
// distances are computed from it.
constexpr float kStep = 0.02f;

// The tolerance holds per component, not for the length of the difference, so a failure names the
// axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A table top at y = 0.5 and a card thrown at it the way the trading table throws.
struct Throw {
  const char* name;
  Vector3 cardSize;
  Vector3 offset;  // the random part of the throw
};

class ThrownCard : public ::testing::TestWithParam<Throw> {};

// The table is 1 high and centred at the origin, so its top is at 0.5 and a resting body sits half
// its own height above that: 0.51 for the thin cards, 0.75 for the crate.
TEST_P(ThrownCard, LandsOnTheTableAndComesToRest) {
  const Throw& c = GetParam();
  PhysicsTest t;
  GameObject* table = t.Object("Table", {0, 0, 0});
  t.Box(table, {12, 1, 12}, false);
  const Vector3 throwPoint{0, 3, -3}, groundPoint{0, 0.5f, 0};
  GameObject* card = t.Object("Card", throwPoint);
  t.Box(card, c.cardSize, false);
  Rigidbody* body = t.Body(card, false);
  body->set_mass(0.05f);
  // VelocityChange ignores the mass of 0.05, so the straight throw starts at exactly (0, -2.5, 3).
  // The check below reads it before any step: the change must show at once.
  body->AddForce(groundPoint - throwPoint + c.offset, ForceMode::VelocityChange);
  ExpectNear(body->velocity(), groundPoint - throwPoint + c.offset, 1e-5f);

  t.Steps(5 * 50);
  const Vector3 p = card->transform().position();
  EXPECT_NEAR(p.y, 0.5f + c.cardSize.y * 0.5f, 0.01f);
  // The table reaches 6 from the centre in x and z, so a body within these limits has not slid
  // over the edge.
  EXPECT_LT(std::fabs(p.x), 6.0f);
  EXPECT_LT(std::fabs(p.z), 6.0f);
  EXPECT_LT(body->velocity().magnitude(), 0.01f);
  EXPECT_LT(body->angularVelocity().magnitude(), 0.02f);
  // Resting flat: the card's up axis points up.
  EXPECT_GT(Vector3::Dot(card->transform().up(), Vector3::up()), 0.999f);
  // Low speeds alone could be a passing moment; sleeping means the simulation itself has put the
  // body to rest.
  EXPECT_TRUE(body->IsSleeping());
}

// The offsets are fixed samples of the throw's random part, so a failure can be repeated. "Left",
// for example, starts at (-3.5, -2.5, 3.6).
INSTANTIATE_TEST_SUITE_P(Throws, ThrownCard,
                         ::testing::Values(Throw{"Straight", {0.6f, 0.02f, 0.9f}, {0, 0, 0}},
                                           Throw{"Left", {0.6f, 0.02f, 0.9f}, {-3.5f, 0, 0.6f}},
                                           Throw{"Right", {0.6f, 0.02f, 0.9f}, {4.2f, 0, -0.8f}},
                                           Throw{"Crate", {0.5f, 0.5f, 0.5f}, {1, 0, 1}}),
                         [](const ::testing::TestParamInfo<Throw>& p) { return std::string(p.param.name); });

struct ModeCase {
  ForceMode mode;
  float expectedSpeed;  // after one step, for 10 units on a body of 2 kg
};

class ForceModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ForceModes, ScaleByMassAndTimeAsNamed) {
  PhysicsTest t;
  GameObject* go = t.Object("Puck", {0, 0, 0});
  t.Sphere(go, 0.5f, false);
  Rigidbody* body = t.Body(go, false);
  // Without this, gravity would add a y speed and the comparison with a pure x velocity would
  // fail.
  body->set_useGravity(false);
  body->set_mass(2.0f);
  body->AddForce({10, 0, 0}, GetParam().mode);
  t.Steps(1);
  ExpectNear(body->velocity(), {GetParam().expectedSpeed, 0, 0}, 1e-4f);
  // Continuous modes last one step only.
  t.Steps(1);
  // The speed must equal that of the first step. A force kept for a second step would double it,
  // for example from 0.1 to 0.2 in Force mode.
  ExpectNear(body->velocity(), {GetParam().expectedSpeed, 0, 0}, 1e-4f);
}

// For 10 units, 2 kg and a step of 0.02: Force gives 10 / 2 * 0.02 = 0.1, Acceleration 0.2,
// Impulse 5 and VelocityChange 10. The four results differ, so no mode can pass for another.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 10.0f / 2.0f * kStep},
                                           ModeCase{ForceMode::Acceleration, 10.0f * kStep},
                                           ModeCase{ForceMode::Impulse, 10.0f / 2.0f},
                                           ModeCase{ForceMode::VelocityChange, 10.0f}));

TEST(Rigidbody, TorqueModesTurnThroughTheInertia) {
  PhysicsTest t;
  GameObject* go = t.Object("Ball", {0, 0, 0});
  t.Sphere(go, 0.5f, false);
  Rigidbody* body = t.Body(go, false);
  body->set_useGravity(false);
  // Damping would eat into the spin during the step, and the expected 3.04 leaves no room for it.
  body->set_angularDrag(0);
  body->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(body->angularVelocity().y, 3.0f, 1e-5f);
  // Acceleration waits for the step and adds 2 * 0.02 = 0.04, while the VelocityChange above is
  // readable straight away.
  body->AddTorque({0, 2, 0}, ForceMode::Acceleration);
  t.Steps(1);
  EXPECT_NEAR(body->angularVelocity().y, 3.0f + 2.0f * kStep, 1e-4f);
}

TEST(Rigidbody, KinematicCardMovedAndFlippedByCodeThenThrownFromWhereCodeLeftIt) {
  PhysicsTest t;
  GameObject* card = t.Object("ScamCard", {0, 2, 0});
  t.Box(card, {0.6f, 0.02f, 0.9f}, false);
  Rigidbody* body = t.Body(card, false);
  t.Steps(10);  // falling
  // About -1.96 after ten steps of gravity. The fall has to be real, or the later checks that no
  // old speed survives would prove nothing.
  ASSERT_LT(body->velocity().y, -1.0f);

  body->set_isKinematic(true);
  const Vector3 target{0, 5, 4};
  for (int i = 0; i < 40; ++i) {
    Vector3 p = card->transform().position();
    // Closes 30% of the remaining gap each step, so 0.7^40 of it is left after the loop. That is a
    // few millionths of a unit, well inside the 1e-3 checked below.
    card->transform().set_position(p + (target - p) * 0.3f);
    // 3.6 degrees a step, 144 in all, which leaves a pose that cannot be mistaken for the starting
    // one.
    card->transform().Rotate({0, 0, 1}, -180.0f * kStep, engine::Space::World);
    t.Steps(1);
  }
  ExpectNear(card->transform().position(), target, 1e-3f);  // gravity no longer pulls it
  // Moving the transform by code gives a kinematic body no velocity, and the speed of the earlier
  // fall is gone too.
  EXPECT_EQ(body->velocity(), Vector3::zero());
  const Quaternion flipped = card->transform().rotation();

  body->set_isKinematic(false);
  const Vector3 impulse{0, 0.5f, -1.0f};
  body->AddForce(impulse, ForceMode::Impulse);
  // Equality with the bare impulse shows that neither the fall nor the scripted movement leaks
  // into the throw.
  ExpectNear(body->velocity(), impulse, 1e-5f);  // from rest, mass 1
  t.Steps(1);
  // Gravity changes the velocity before the position moves: (0, 0.5 - 0.1962, -1) * 0.02 is added
  // to the target, giving about (0, 5.0061, 3.98).
  const Vector3 expected = target + (impulse + Vector3{0, -9.81f * kStep, 0}) * kStep;
  ExpectNear(card->transform().position(), expected, 1e-4f);
  EXPECT_TRUE(card->transform().rotation().ApproximatelyEquals(flipped, 1e-4f));
}

TEST(Rigidbody, MovedKinematicBodyPushesDynamicOnes) {
  PhysicsTest t;
  GameObject* floor = t.Object("Floor", {0, -0.5f, 0});
  t.Box(floor, {20, 1, 20}, false);
  GameObject* crate = t.Object("Crate", {0, 0.5f, 0});
  t.Box(crate, {1, 1, 1}, false);
  t.Body(crate, false);
  GameObject* pusher = t.Object("Pusher", {-2, 0.5f, 0});
  t.Box(pusher, {1, 1, 1}, false);
  Rigidbody* push = t.Body(pusher, true);
  t.Steps(20);
  for (int i = 1; i <= 50; ++i) {
    // Worked out from i rather than added up, so rounding does not pile up and the last target is
    // -2 + 0.05 * 50 = 0.5.
    push->MovePosition({-2.0f + 0.05f * static_cast<float>(i), 0.5f, 0});
    t.Steps(1);
  }
  EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-5f);
  // The pusher's front face ends at x = 1, so a crate just touching it is centred at 1.5; 1.3
  // leaves slack for the solver.
  EXPECT_GT(crate->transform().position().x, 1.3f);  // shoved ahead of the pusher
}

TEST(Rigidbody, RemovingTheTableWakesWhatRestsOnIt) {
  PhysicsTest t;
  GameObject* table = t.Object("Table", {0, 0, 0});
  t.Box(table, {4, 1, 4}, false);
  GameObject* crate = t.Object("Crate", {0, 1.0f, 0});
  t.Box(crate, {1, 1, 1}, false);
  Rigidbody* body = t.Body(crate, false);
  t.Steps(200);
  // The crate must be asleep first, because a body that was still awake would fall without being
  // woken.
  ASSERT_TRUE(body->IsSleeping());
  table->SetActive(false);
  t.Steps(20);
  EXPECT_FALSE(body->IsSleeping());
  // Twenty steps of free fall cover about 0.8, from y = 1 to roughly 0.2. A crate left asleep
  // would still hang at 1.
  EXPECT_LT(crate->transform().position().y, 0.5f);
}

TEST(Rigidbody, ColliderOnAChildShapesItsParentsBody) {
  PhysicsTest t;
  GameObject* table = t.Object("Table", {0, 0, 0});
  t.Box(table, {4, 1, 4}, false);
  GameObject* root = t.Object("Card", {0, 3, 0});
  Rigidbody* body = t.Body(root, false);
  GameObject* face = t.Object("Face", {0, 0, 0}, &root->transform());
  // Replaces the world position that Object() has just set: the face belongs 0.25 above the root,
  // wherever the root is.
  face->transform().set_localPosition({0, 0.25f, 0});
  t.Box(face, {1, 0.5f, 1}, false);
  t.Steps(150);
  // The child's box rests on the table, so the root sits its offset lower.
  EXPECT_NEAR(root->transform().position().y, 0.5f, 0.01f);
  // The body was added before it had any shape, so its centre of mass must follow the child's box
  // at 0.75 and not stay at the root's origin.
  ExpectNear(body->worldCenterOfMass(), {0, 0.75f, 0}, 0.01f);
  EXPECT_NEAR(face->transform().position().y, 0.75f, 0.01f);
}

TEST(Rigidbody, GravityCanBeOffPerBodyAndChangedForTheWorld) {
  PhysicsTest t;
  GameObject* floating = t.Object("Floating", {0, 0, 0});
  t.Sphere(floating, 0.5f, false);
  t.Body(floating, false)->set_useGravity(false);
  GameObject* falling = t.Object("Falling", {5, 0, 0});
  t.Sphere(falling, 0.5f, false);
  Rigidbody* body = t.Body(falling, false);
  // Set after both bodies exist, so it has to reach bodies already in the simulation. It replaces
  // the default pull: after one second the velocity is (0, 0, 5), with nothing left in y.
  t.physics().set_gravity({0, 0, 5});
  t.Steps(50);
  EXPECT_EQ(floating->transform().position(), Vector3::zero());
  ExpectNear(body->velocity(), {0, 0, 5}, 1e-3f);
}

TEST(Rigidbody, DragSlowsByOneOverOnePlusDragTimesStep) {
  PhysicsTest t;
  GameObject* go = t.Object("Puck", {0, 0, 0});
  t.Sphere(go, 0.5f, false);
  Rigidbody* body = t.Body(go, false);
  body->set_useGravity(false);
  body->set_drag(5);
  body->set_velocity({10, 0, 0});
  t.Steps(3);
  // Each step divides by 1 + 5 * 0.02 = 1.1, so three steps leave 10 / 1.331 = 7.513. Multiplying
  // by 1 - 0.1 instead would give 7.29 and fail.
  EXPECT_NEAR(body->velocity().x, 10.0f / std::pow(1.0f + 5 * kStep, 3.0f), 1e-3f);
}

TEST(Rigidbody, ConstraintsFreezeAxes) {
  PhysicsTest t;
  GameObject* go = t.Object("Slider", {0, 2, 0});
  t.Box(go, {1, 1, 1}, false);
  Rigidbody* body = t.Body(go, false);
  body->set_constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  // The y part must have no effect, and neither may gravity, while x runs free: 25 steps of 0.02
  // at speed 1 make 0.5.
  body->set_velocity({1, 3, 0});
  body->AddTorque({0, 0, 50}, ForceMode::Impulse);
  t.Steps(25);
  EXPECT_NEAR(go->transform().position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(go->transform().position().x, 0.5f, 1e-3f);
  EXPECT_TRUE(go->transform().rotation().ApproximatelyEquals(Quaternion::identity()));
}

TEST(Rigidbody, StateHashFollowsTheSimulationAndRepeats) {
  // Builds a new world per call, so equal hashes mean that the whole run repeats and not that one
  // state was read twice.
  auto run = [](int steps) {
    PhysicsTest t;
    GameObject* table = t.Object("Table", {0, 0, 0});
    t.Box(table, {8, 1, 8}, false);
    for (int i = 0; i < 3; ++i) {
      GameObject* card = t.Object("Card", {0, 3.0f + static_cast<float>(i), -3});
      t.Box(card, {0.6f, 0.02f, 0.9f}, false);
      t.Body(card, false)->AddForce({static_cast<float>(i) - 1.0f, -2.5f, 3}, ForceMode::VelocityChange);
    }
    t.Steps(steps);
    return t.world().StateHash();
  };
  const std::uint64_t before = run(1);
  const std::uint64_t after = run(40);
  EXPECT_NE(before, after);
  EXPECT_EQ(after, run(40));
}

TEST(Rigidbody, VelocityGivenBeforeTheFirstStepOrWhileInactiveIsKept) {
  PhysicsTest t;
  GameObject* go = t.Object("Puck", {0, 0, 0});
  t.Sphere(go, 0.5f, false);
  Rigidbody* body = t.Body(go, false);
  body->set_useGravity(false);
  body->set_velocity({2, 0, 0});
  t.Steps(5);
  EXPECT_NEAR(go->transform().position().x, 0.2f, 1e-5f);
  go->SetActive(false);
  // The velocity must stay readable while the object is out of the simulation.
  EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f);
  t.Steps(5);
  go->SetActive(true);
  t.Steps(5);
  // Ten active steps at 2 * 0.02 make 0.4; the five inactive ones add nothing, or this would be
  // 0.6.
  EXPECT_NEAR(go->transform().position().x, 0.4f, 1e-5f);
}

TEST(Rigidbody, KinematicBodiesIgnoreForcesAndReportNoVelocity) {
  PhysicsTest t;
  GameObject* go = t.Object("Runner", {0, 0, 0});
  t.Box(go, {1, 1, 1}, false);
  Rigidbody* body = t.Body(go, true);
  body->AddForce({0, 100, 0}, ForceMode::VelocityChange);
  body->set_velocity({1, 0, 0});
  EXPECT_TRUE(t.w.log().ContainsFragment("kinematic body has no velocity"));
  // Stepping shows that the refused force was not stored for later either.
  t.Steps(10);
  EXPECT_EQ(go->transform().position(), Vector3::zero());
  EXPECT_EQ(body->velocity(), Vector3::zero());
}

TEST(Rigidbody, BadValuesAreRefusedWithAnError) {
  PhysicsTest t;
  GameObject* go = t.Object("Thing", {0, 0, 0});
  Rigidbody* body = t.Body(go, false);
  auto* box = t.Box(go, {1, 1, 1}, false);
  auto* capsule = go->AddComponent<engine::CapsuleCollider>();
  auto* sphere = go->AddComponent<engine::SphereCollider>();

  body->set_mass(-1);
  body->set_mass(std::nanf(""));
  body->set_drag(-0.5f);
  box->set_size({1, -1, 1});
  capsule->set_direction(3);
  sphere->set_radius(-2);
  body->AddForce({std::nanf(""), 0, 0});
  // One record for each of the seven refused calls above, so a value that is dropped silently or
  // reported twice fails here.
  EXPECT_EQ(t.w.log().Records().size(), 7u);
  // A refused value leaves the previous one in place: the defaults for mass, drag, direction and
  // radius, and the size given to Box() above.
  EXPECT_EQ(body->mass(), 1.0f);
  EXPECT_EQ(body->drag(), 0.0f);
  EXPECT_EQ(box->size(), Vector3(1, 1, 1));
  EXPECT_EQ(capsule->direction(), 1);
  EXPECT_EQ(sphere->radius(), 0.5f);
  t.Steps(2);
  // A NaN that slipped into the simulation would show here, since NaN equals nothing, not even
  // itself.
  EXPECT_EQ(body->velocity().x, 0.0f);
}

}  // namespace
