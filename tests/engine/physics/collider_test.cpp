// Collider geometry and attachment: world bounds under scale and rotation, and which rigid body
// a collider belongs to.
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Vector3;
using physics_test::PhysicsTest;

// Checks where colliders sit in the world and which body and physics system hold them. The
// parameterised part builds one collider per case through `make` on an object at (1, 2, 3) and
// compares its world bounds with hand-worked values, without taking a step. The later tests
// disable, destroy and re-enable bodies, colliders and the physics system itself, then read the
// counts or the trigger journal to see who holds what.
struct BoundsCase {
  const char* name;
  std::function<engine::Collider*(GameObject*)> make;
  Vector3 scale;
  Vector3 euler;
  Vector3 center;   // expected world centre (object at (1, 2, 3))
  Vector3 extents;  // expected
};

class ColliderBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(ColliderBounds, FollowScaleRotationAndCentre) {
  const BoundsCase& c = GetParam();
  PhysicsTest t;
  GameObject* go = t.Object("Shape", {1, 2, 3});
  go->transform().set_localScale(c.scale);
  go->transform().set_eulerAngles(c.euler);
  const Bounds b = c.make(go)->bounds();
  EXPECT_NEAR(b.center.x, c.center.x, 1e-4f);
  EXPECT_NEAR(b.center.y, c.center.y, 1e-4f);
  EXPECT_NEAR(b.center.z, c.center.z, 1e-4f);
  EXPECT_NEAR(b.extents.x, c.extents.x, 1e-4f);
  EXPECT_NEAR(b.extents.y, c.extents.y, 1e-4f);
  EXPECT_NEAR(b.extents.z, c.extents.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderBounds,
    ::testing::Values(
        BoundsCase{"BoxScaledAndTurned",
                   [](GameObject* go) {
                     // Half size (0.5, 1, 1.5) scales to (1, 1, 1.5), and the quarter turn about y
                     // swaps x and z into (1.5, 1, 1). The local centre (0, 0, 1) turns to (1, 0,
                     // 0), which puts the world centre at (2, 2, 3).
                     auto* c = go->AddComponent<engine::BoxCollider>();
                     c->set_size({1, 2, 3});
                     c->set_center({0, 0, 1});
                     return c;
                   },
                   {2, 1, 1}, {0, 90, 0}, {2, 2, 3}, {1.5f, 1, 1}},
        BoundsCase{"SphereTakesTheLargestScale",
                   [](GameObject* go) {
                     // The largest scale by magnitude counts, so -3 gives radius 0.5 * 3 = 1.5 on
                     // all axes and no negative extent.
                     auto* c = go->AddComponent<engine::SphereCollider>();
                     c->set_radius(0.5f);
                     return c;
                   },
                   {1, -3, 2}, {0, 0, 0}, {1, 2, 3}, {1.5f, 1.5f, 1.5f}},
        BoundsCase{"CapsuleAlongZStretched",
                   [](GameObject* go) {
                     // Direction 2 is z: height 2 times scale 2 gives a half height of 2, caps
                     // included. The z scale leaves the radius alone, so x and y stay 0.5.
                     auto* c = go->AddComponent<engine::CapsuleCollider>();
                     c->set_direction(2);
                     c->set_radius(0.5f);
                     c->set_height(2);
                     return c;
                   },
                   {1, 1, 2}, {0, 0, 0}, {1, 2, 3}, {0.5f, 0.5f, 2}},
        BoundsCase{"ShortCapsuleIsASphere",
                   [](GameObject* go) {
                     // Height 0.5 is less than twice the radius, so the caps coincide in a sphere
                     // of radius 1 and the turn about z changes nothing.
                     auto* c = go->AddComponent<engine::CapsuleCollider>();
                     c->set_radius(1);
                     c->set_height(0.5f);
                     return c;
                   },
                   {1, 1, 1}, {0, 0, 90}, {1, 2, 3}, {1, 1, 1}}),
    [](const ::testing::TestParamInfo<BoundsCase>& p) { return std::string(p.param.name); });

TEST(Collider, BelongsToTheNearestEnabledBodyAbove) {
  PhysicsTest t;
  GameObject* root = t.Object("Root", {0, 0, 0});
  engine::Rigidbody* outer = t.Body(root, false);
  GameObject* middle = t.Object("Middle", {0, 0, 0}, &root->transform());
  engine::Rigidbody* inner = t.Body(middle, true);
  GameObject* leaf = t.Object("Leaf", {0, 0, 0}, &middle->transform());
  auto* collider = t.Box(leaf, {1, 1, 1}, false);
  auto* rootCollider = t.Box(root, {1, 1, 1}, false);
  GameObject* loose = t.Object("Loose", {5, 0, 0});
  auto* staticCollider = t.Box(loose, {1, 1, 1}, true);

  EXPECT_EQ(collider->attachedRigidbody(), inner);
  EXPECT_EQ(rootCollider->attachedRigidbody(), outer);
  EXPECT_EQ(staticCollider->attachedRigidbody(), nullptr);
  // A disabled body is passed over and the search goes on upwards, so the leaf falls to the root's
  // body until this one is back.
  inner->set_enabled(false);
  EXPECT_EQ(collider->attachedRigidbody(), outer);
  t.Steps(1);  // the physics follows without trouble
  inner->set_enabled(true);
  t.Steps(1);
  EXPECT_EQ(collider->attachedRigidbody(), inner);
  // The loose box has no body, so it adds to the colliders only.
  EXPECT_EQ(t.physics().bodyCount(), 2u);
  EXPECT_EQ(t.physics().colliderCount(), 3u);
}

TEST(Collider, PhysicsAppearsWithTheFirstColliderAndCountsWhatIsEnabled) {
  PhysicsTest t;
  // Asks the world itself, because physics() returns a reference and cannot express "none".
  EXPECT_EQ(t.world().GetSystem<engine::PhysicsSystem>(), nullptr);
  GameObject* go = t.Object("Gate", {0, 0, 0});
  go->SetActive(false);
  auto* box = t.Box(go, {1, 1, 1}, true);
  EXPECT_EQ(t.world().GetSystem<engine::PhysicsSystem>(), nullptr);  // nothing enabled yet
  go->SetActive(true);
  ASSERT_NE(t.world().GetSystem<engine::PhysicsSystem>(), nullptr);
  EXPECT_EQ(t.physics().colliderCount(), 1u);
  box->set_enabled(false);
  EXPECT_EQ(t.physics().colliderCount(), 0u);
  box->set_enabled(true);
  // Destroy is deferred, so the count is read only after a step.
  t.world().Destroy(go);
  t.Steps(1);
  EXPECT_EQ(t.physics().colliderCount(), 0u);
}

TEST(Collider, RemovedSystemLetsItsCollidersGoAndANewOneTakesThemBack) {
  PhysicsTest t;
  t.Gate("Gate", {0, 0, 0});
  GameObject* runner = t.Object("Runner", {0, 0, 0});
  t.Box(runner, {1, 1, 1}, true);
  t.Body(runner, true);
  t.Steps(1);
  ASSERT_EQ(t.journal->size(), 1u);
  t.world().RemoveSystem(&t.physics());
  t.Steps(1);
  runner->SetActive(false);  // leaves no physics behind to touch
  runner->SetActive(true);   // a fresh system takes the runner...
  // Only the runner was enabled again. The gate stayed enabled throughout, so nothing has
  // registered it with the new system yet.
  EXPECT_EQ(t.physics().colliderCount(), 1u);
  GameObject* gate = t.world().Find("Gate");
  gate->SetActive(false);  // ...and the gate once it is enabled again
  gate->SetActive(true);
  t.Steps(1);
  // The step number comes from world time, which ran on through the step without physics, so this
  // second enter is @3 although the new system has stepped once.
  EXPECT_EQ(t.journal->back(), "Gate enter Runner @3");
}

}  // namespace
