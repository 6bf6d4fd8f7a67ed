// Trigger enter/exit: who pairs, who hears, when, and what survives handlers that destroy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using physics_test::PhysicsTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// --- passing through -------------------------------------------------------------------------

TEST(TriggerEvents, KinematicBodyMovedByCodeEntersAndExitsOnce) {
  PhysicsTest t;
  t.Gate("Gate", {0, 0, 5.1f});  // z from 4.6 to 5.6
  GameObject* runner = t.Object("Runner", {0, 0, 0});
  t.Body(runner, true);
  auto* capsule = runner->AddComponent<engine::CapsuleCollider>();
  capsule->set_radius(0.5f);
  capsule->set_height(2.0f);
  capsule->set_isTrigger(true);
  t.Record(runner);
  // Step n leaves the runner at z = 0.3n: 3.9 at step 13 and 4.2 at step 14, then 6.0 at step 20
  // and 6.3 at step 21. Those are the two crossings expected below.
  runner->AddComponent<physics_test::Mover>()->step = {0, 0, 0.3f};

  // Sixty steps carry the runner on to z 18, long past the gate, so a repeated enter or exit would
  // show up in the journal.
  t.Steps(60);
  // The capsule's front passes 4.6 at z > 4.1 (step 14); its back leaves 5.6 at z > 6.1 (step 21).
  EXPECT_THAT(*t.journal, ElementsAre("Gate enter Runner @14", "Runner enter Gate @14", "Gate exit Runner @21",
                                      "Runner exit Gate @21"));
}

// Here the physics moves the body, not a script. The exact steps depend on the fall, so only the
// order and the participants are checked, and the step suffix is left open by matching prefixes.
TEST(TriggerEvents, DynamicBodyFallingThroughEntersAndExitsOnce) {
  PhysicsTest t;
  t.Gate("Gate", {0, 5, 0}, {4, 1, 4});
  GameObject* ball = t.Object("Ball", {0, 10, 0});
  t.Sphere(ball, 0.25f, false);
  t.Body(ball, false);
  t.Record(ball);

  t.Steps(120);
  // Must be an ASSERT: the lines below index four entries, and a shorter journal would be read out
  // of bounds.
  ASSERT_EQ(t.journal->size(), 4u);
  EXPECT_THAT((*t.journal)[0], ::testing::StartsWith("Gate enter Ball"));
  EXPECT_THAT((*t.journal)[1], ::testing::StartsWith("Ball enter Gate"));
  EXPECT_THAT((*t.journal)[2], ::testing::StartsWith("Gate exit Ball"));
  EXPECT_THAT((*t.journal)[3], ::testing::StartsWith("Ball exit Gate"));
  EXPECT_LT(ball->transform().position().y, 0.0f);
}

// --- who pairs ---------------------------------------------------------------------------------

struct PairCase {
  // Becomes the suffix of the generated test's name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  bool firstTrigger, firstBody;
  bool secondTrigger, secondBody;
  bool raisesEvents;
};

// Holds no state; it exists to carry the parameter, and each case builds its own world.
class TriggerPairing : public ::testing::TestWithParam<PairCase> {};

TEST_P(TriggerPairing, NeedsATriggerAndARigidBody) {
  const PairCase& c = GetParam();
  PhysicsTest t;
  for (int i = 0; i < 2; ++i) {
    const bool trigger = i == 0 ? c.firstTrigger : c.secondTrigger;
    const bool body = i == 0 ? c.firstBody : c.secondBody;
    // Unit boxes with centres 0.2 apart overlap by 0.8 from the start, so a pair that counts is
    // reported in step 1. A is created first and hears first.
    GameObject* go = t.Object(i == 0 ? "A" : "B", {0.2f * static_cast<float>(i), 0, 0});
    t.Box(go, {1, 1, 1}, trigger);
    // Kinematic, so neither gravity nor contact pushes the boxes apart and the overlap lasts
    // through the three steps.
    if (body) t.Body(go, true);
    t.Record(go);
  }
  t.Steps(3);
  if (c.raisesEvents) {
    EXPECT_THAT(*t.journal, ElementsAre("A enter B @1", "B enter A @1"));
  } else {
    EXPECT_THAT(*t.journal, IsEmpty());
  }
}

// The cases amount to one rule: at least one of the two is a trigger and at least one has a body,
// no matter which side brings which. Two bodies without a trigger stay silent, and so do two
// triggers without a body.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerPairing,
    ::testing::Values(PairCase{"StaticTriggerAndSolidBody", true, false, false, true, true},
                      PairCase{"TriggerBodyAndStaticSolid", true, true, false, false, true},
                      PairCase{"StaticTriggerAndTriggerBody", true, false, true, true, true},
                      PairCase{"TwoTriggerBodies", true, true, true, true, true},
                      PairCase{"TwoSolidBodies", false, true, false, true, false},
                      PairCase{"SolidBodyAndStaticSolid", false, true, false, false, false},
                      PairCase{"TwoStaticTriggers", true, false, true, false, false},
                      PairCase{"StaticTriggerAndStaticSolid", true, false, false, false, false}),
    [](const ::testing::TestParamInfo<PairCase>& p) { return std::string(p.param.name); });

TEST(TriggerEvents, TwoPlainCollidersRaiseNothingWhileTheyCollide) {
  PhysicsTest t;
  GameObject* floor = t.Object("Floor", {0, 0, 0});
  t.Box(floor, {10, 1, 10}, false);
  // Both objects carry recorders, so an event raised on either side would break the silence
  // expected below.
  t.Record(floor);
  GameObject* crate = t.Object("Crate", {0, 3, 0});
  t.Box(crate, {1, 1, 1}, false);
  t.Body(crate, false);
  t.Record(crate);
  t.Steps(150);
  EXPECT_THAT(*t.journal, IsEmpty());
  // The floor's top is at 0.5 and the crate's half height is 0.5, which puts its centre at 1.0.
  // This proves that the two really met, so the empty journal is not due to a miss.
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.02f);  // resting on the floor
}

TEST(TriggerEvents, OverlapIsExactNotBoundingBox) {
  PhysicsTest t;
  // A cube turned 45 degrees about z: its box reaches x, y = 0.707, its faces do not.
  GameObject* gem = t.Gate("Gem", {0, 0, 0}, {1, 1, 1});
  gem->transform().set_eulerAngles({0, 0, 45});
  // The ball spans 0.45 to 0.85 on x and y, so the bounding boxes overlap. Its centre is (1.3 -
  // 0.707) / 1.414 = 0.42 from the face, more than the radius of 0.2, so the shapes do not.
  GameObject* ball = t.Object("Ball", {0.65f, 0.65f, 0});
  t.Sphere(ball, 0.2f, false);
  t.Body(ball, true);
  t.Steps(2);
  EXPECT_THAT(*t.journal, IsEmpty());
  EXPECT_EQ(t.physics().touchingPairCount(), 0u);

  ball->transform().set_position({0.4f, 0.4f, 0});  // now the centre is 0.066 outside the face x + y = 0.707
  t.Steps(1);
  // Two steps passed before the move, hence step 3. The ball has no recorder, so only the gem's
  // side is written.
  EXPECT_THAT(*t.journal, ElementsAre("Gem enter Ball @3"));
  EXPECT_TRUE(t.physics().AreTouching(*gem->GetComponent<engine::BoxCollider>(), *ball->GetComponent<engine::SphereCollider>()));
}

TEST(TriggerEvents, ExitComesTheStepTheShapesPartNotLater) {
  PhysicsTest t;
  t.Gate("Pad", {0, 0, 0}, {2, 1, 2});  // top at y 0.5, edge at x 1
  GameObject* ball = t.Object("Ball", {0, 0.9f, 0});
  t.Sphere(ball, 0.5f, false);
  t.Body(ball, true);
  // At 0.011 a step the ball is at x 1.298 after step 118 and 1.309 after step 119. Bounding boxes
  // would part only past x 1.5, at step 137, which is beyond the 130 steps run here, so a coarse
  // test would show no exit at all.
  ball->AddComponent<physics_test::Mover>()->step = {0.011f, 0, 0};
  t.Steps(130);
  // Rolling off the edge: the sphere clears it once its centre is 0.5 from (1, 0.5), at x > 1.3.
  EXPECT_THAT(*t.journal, ElementsAre("Pad enter Ball @1", "Pad exit Ball @119"));
}

TEST(TriggerEvents, CollidersFreedWhileQueuedToMoveLeaveTheRestWorking) {
  PhysicsTest t;
  // Moved in the frame they are destroyed: still on the physics' lists of work when freed.
  std::vector<GameObject*> doomed;
  // The gates stand at x 6, 9 and so on up to 303, clear of the ball's path along x 0, so a
  // "Doomed" line in the journal would be an error.
  for (int i = 0; i < 100; ++i) doomed.push_back(t.Gate("Doomed", {static_cast<float>(i) * 3 + 6, 0, 0}));
  t.Gate("Keeper", {0, 0, 0});
  GameObject* ball = t.Object("Ball", {0, 0, -3});
  t.Sphere(ball, 0.5f, false);
  t.Body(ball, true);
  ball->AddComponent<physics_test::Mover>()->step = {0, 0, 0.1f};
  t.Steps(1);
  for (GameObject* gate : doomed) {
    gate->transform().set_position(gate->transform().position() + Vector3{0, 0, 1});
    // Destroy is deferred, so the gate is still alive with its move pending when the frame begins.
    t.world().Destroy(gate);
  }
  t.Steps(60);
  // The keeper reaches from z -0.5 to 0.5 and the ball's radius is 0.5. The ball is at -0.9 on
  // step 21, overlapping, and at 1.1 on step 41, clear. Steps count from the first one, before the
  // gates were destroyed.
  EXPECT_THAT(*t.journal, ElementsAre("Keeper enter Ball @21", "Keeper exit Ball @41"));
}

// --- who hears ---------------------------------------------------------------------------------

TEST(TriggerEvents, ReachTheRigidBodysAncestorObjectButNotTheObjectsBetween) {
  PhysicsTest t;
  t.Gate("Gate", {0, 0, 3.2f});  // z from 2.7
  GameObject* runner = t.Object("Runner", {0, 0, 0});
  t.Body(runner, true);
  t.Record(runner);
  // The hitbox reaches 0.5 ahead of the runner: its front is at 2.5 after step 4, short of the
  // gate, and at 3.0 after step 5. At step 6 it is still inside, so no exit is expected.
  runner->AddComponent<physics_test::Mover>()->step = {0, 0, 0.5f};
  GameObject* character = t.Object("Character", {0, 0, 0}, &runner->transform());
  t.Record(character);
  GameObject* hitbox = t.Object("Hitbox", {0, 0, 0}, &character->transform());
  hitbox->set_tag("Player");
  t.Box(hitbox, {1, 1, 1}, true);
  t.Record(hitbox);

  t.Steps(6);  // the hitbox's front reaches z 3.0 at step 5
  // The collider's own object hears, and so does the object holding its body. The character
  // between them has a recorder too, and its absence here is the point of the test.
  EXPECT_THAT(*t.journal, ElementsAre("Gate enter Hitbox @5", "Hitbox enter Gate @5", "Runner enter Gate @5"));
  EXPECT_EQ(runner->GetComponent<engine::Rigidbody>(), hitbox->GetComponent<engine::BoxCollider>()->attachedRigidbody());
}

TEST(TriggerEvents, DisabledBehavioursHearButInactiveObjectsDoNot) {
  PhysicsTest t;
  GameObject* gate = t.Gate("Gate", {0, 0, 0});
  // Only the recorder is switched off; the gate's collider stays enabled, so the pair still forms
  // and the callback must still arrive.
  gate->GetComponent<physics_test::TriggerRecorder>()->set_enabled(false);
  GameObject* runner = t.Object("Runner", {0, 0, 5});
  t.Box(runner, {1, 1, 1}, false);
  t.Body(runner, true);
  t.Steps(1);
  runner->transform().set_position({0, 0, 0});
  t.Steps(1);
  EXPECT_THAT(*t.journal, ElementsAre("Gate enter Runner @2"));
}

TEST(TriggerEvents, ComeInRegistrationOrderWithExitsFirst) {
  PhysicsTest t;
  // Created in this order; names sort differently on purpose.
  t.Gate("Charlie", {0, 0, 0});
  t.Gate("Alpha", {0, 0, 0.2f});
  t.Gate("Bravo", {0, 0, 0.4f});
  t.Gate("Far", {0, 0, 50});
  // The runner spans z -0.3 to 0.7 and touches the three near gates at once. The gates overlap one
  // another as well, but without a body they raise nothing among themselves.
  GameObject* runner = t.Object("Runner", {0, 0, 0.2f});
  t.Box(runner, {1, 1, 1}, false);
  t.Body(runner, true);
  t.Steps(1);
  runner->GetComponent<engine::Rigidbody>()->MovePosition({0, 0, 50});
  t.Steps(1);
  // Far was created before the runner and is entered in the same step as the others are left, yet
  // its enter comes after the exits. Within each kind the order is that of creation, not of name.
  EXPECT_THAT(*t.journal, ElementsAre("Charlie enter Runner @1", "Alpha enter Runner @1", "Bravo enter Runner @1",
                                      "Charlie exit Runner @2", "Alpha exit Runner @2", "Bravo exit Runner @2",
                                      "Far enter Runner @2"));
}

TEST(TriggerEvents, KinematicBodyCarriesItsTriggerChildWhereItGoes) {
  PhysicsTest t;
  t.Gate("Start", {0, 0, 0});
  t.Gate("Finish", {0, 0, 100});
  GameObject* runner = t.Object("Runner", {0, 0, -1});
  auto* body = t.Body(runner, true);
  GameObject* hitbox = t.Object("Hitbox", {0, 0, 0}, &runner->transform());
  hitbox->transform().set_localPosition({0, 0, 1});  // starts inside Start
  t.Box(hitbox, {1, 1, 1}, true);
  t.Steps(1);
  // Moves only the parent's body. The hitbox sits 1 ahead, so it lands at z 100 inside Finish, and
  // one step holds both the exit from Start and the enter into Finish.
  body->MovePosition({0, 0, 99});
  t.Steps(1);
  EXPECT_THAT(*t.journal, ElementsAre("Start enter Hitbox @1", "Start exit Hitbox @2", "Finish enter Hitbox @2"));
  EXPECT_EQ(hitbox->transform().position(), Vector3(0, 0, 100));
}

// --- changes between steps ---------------------------------------------------------------------

struct Toggle {
  const char* name;
  // Switches one part of the pair off or on; each case uses the object it needs and ignores the
  // other.
  std::function<void(GameObject* runner, GameObject* gate, bool on)> set;
};

class TriggerToggle : public ::testing::TestWithParam<Toggle> {};

// Turning a side off ends the pair silently, and coming back into place while off raises nothing.
// Only turning it on again starts a new pair, with a fresh enter for both sides.
TEST_P(TriggerToggle, DropsPairsWithoutExitAndEntersAgainWhenBack) {
  PhysicsTest t;
  GameObject* gate = t.Gate("Gate", {0, 0, 0});
  GameObject* runner = t.Object("Runner", {0, 0, 0});
  t.Box(runner, {1, 1, 1}, true);
  t.Body(runner, true);
  t.Record(runner);
  t.Steps(2);
  ASSERT_THAT(*t.journal, ElementsAre("Gate enter Runner @1", "Runner enter Gate @1"));
  // Cleared so that the emptiness check further down covers just the time spent switched off.
  t.journal->clear();

  GetParam().set(runner, gate, false);
  t.Steps(2);
  runner->transform().set_position({0, 0, 20});  // leaving while off: still no exit
  t.Steps(2);
  runner->transform().set_position({0, 0, 0});
  t.Steps(1);
  EXPECT_THAT(*t.journal, IsEmpty());
  EXPECT_EQ(t.physics().touchingPairCount(), 0u);

  // Seven steps have run by now (2 + 2 + 2 + 1), so the new enters carry step 8.
  GetParam().set(runner, gate, true);
  t.Steps(1);
  EXPECT_THAT(*t.journal, ElementsAre("Gate enter Runner @8", "Runner enter Gate @8"));
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, TriggerToggle,
    ::testing::Values(
        Toggle{"RunnerCollider",
               [](GameObject* r, GameObject*, bool on) { r->GetComponent<engine::BoxCollider>()->set_enabled(on); }},
        Toggle{"GateCollider",
               [](GameObject*, GameObject* g, bool on) { g->GetComponent<engine::BoxCollider>()->set_enabled(on); }},
        Toggle{"RunnerObject", [](GameObject* r, GameObject*, bool on) { r->SetActive(on); }},
        Toggle{"GateObject", [](GameObject*, GameObject* g, bool on) { g->SetActive(on); }}),
    [](const ::testing::TestParamInfo<Toggle>& p) { return std::string(p.param.name); });

TEST(TriggerEvents, ShapeChangesArePickedUpByTheNextStep) {
  PhysicsTest t;
  GameObject* gate = t.Gate("Gate", {0, 0, 0}, {1, 1, 1});
  auto* box = gate->GetComponent<engine::BoxCollider>();
  // The runner stays put with its box from z 2.5 to 3.5; the gate's shape alone changes. One step
  // follows each change, so every line in the journal can be traced to a single edit.
  GameObject* runner = t.Object("Runner", {0, 0, 3});
  t.Box(runner, {1, 1, 1}, false);
  t.Body(runner, true);
  t.Steps(1);
  ASSERT_THAT(*t.journal, IsEmpty());

  box->set_size({1, 1, 6});  // reaches z 3
  t.Steps(1);
  box->set_center({0, 0, -3});  // now z -6 to 0
  t.Steps(1);
  gate->transform().set_localScale({1, 1, 2});
  box->set_center({0, 0, 1});  // scaled: centre at z 2, reaching from -4 to 8
  t.Steps(1);
  // Unlike disabling the collider, which drops the pair without a word, losing the trigger flag
  // raises an exit.
  box->set_isTrigger(false);  // two solids: the contact is no trigger contact any more
  t.Steps(1);
  box->set_isTrigger(true);
  t.Steps(1);
  EXPECT_THAT(*t.journal, ElementsAre("Gate enter Runner @2", "Gate exit Runner @3", "Gate enter Runner @4",
                                      "Gate exit Runner @5", "Gate enter Runner @6"));
}

TEST(TriggerEvents, ReparentingUnderABodyMakesAStaticColliderMoveWithIt) {
  PhysicsTest t;
  t.Gate("Gate", {0, 0, 10});
  GameObject* cart = t.Object("Cart", {0, 0, 0});
  t.Body(cart, true);
  GameObject* crate = t.Object("Crate", {0, 0, 0});
  t.Box(crate, {1, 1, 1}, false);
  t.Steps(1);
  // Gate and crate both lack a body of their own and could not pair. Once under the cart, the
  // crate counts as part of the cart's body, and moving the cart alone brings it into the gate.
  crate->transform().SetParent(&cart->transform());
  cart->transform().set_position({0, 0, 10});
  t.Steps(1);
  EXPECT_THAT(*t.journal, ElementsAre("Gate enter Crate @2"));
}

// --- handlers that destroy ---------------------------------------------------------------------

// Runs `action` on the first enter it hears.
class OnEnter : public engine::Behaviour {
 public:
  std::function<void(OnEnter& self, engine::Collider& other)> action;
  void OnTriggerEnter(engine::Collider& other) override {
    // Moved into a local before the call, so the callable stays alive on the stack even if the
    // action destroys the behaviour that held it.
    if (auto a = std::move(action)) a(*this, other);
  }
};

struct DestroyCase {
  const char* name;
  std::function<void(OnEnter& self, engine::Collider& other)> action;
};

class DestroyInHandler : public ::testing::TestWithParam<DestroyCase> {};

// Brings the runner from a distance onto three coins, lets its handler destroy or deactivate
// something in the middle of that step's events, then moves the runner away and counts exits per
// coin.
TEST_P(DestroyInHandler, IsSafeAndLaterCallsAreSkipped) {
  PhysicsTest t;
  // Three coins entered in one step, then a runner handler that destroys something.
  for (const char* name : {"Coin1", "Coin2", "Coin3"}) t.Gate(name, {0, 0, 0}, {1, 1, 1});
  GameObject* runner = t.Object("Runner", {0, 0, 5});
  t.Box(runner, {1, 1, 1}, true);
  t.Body(runner, true);
  // Added before the recorder, so the destroying action runs first among the runner's own
  // handlers.
  runner->AddComponent<OnEnter>()->action = GetParam().action;
  t.Record(runner);
  t.Steps(1);
  runner->transform().set_position({0, 0, 0});
  t.Steps(3);
  // Looked up again because the OwnObject case has freed the runner by now, and the old pointer
  // would dangle.
  runner = t.world().Find("Runner");
  if (runner) runner->transform().set_position({0, 0, 30});
  t.Steps(3);
  // Pairs of colliders that went away end without exits; the coins still there exit normally.
  for (const char* coin : {"Coin1", "Coin2", "Coin3"}) {
    GameObject* go = t.world().Find(coin);
    // The collider is checked as well as the object, since OtherCollider leaves the coin standing
    // without one. With no runner left, no coin can expect an exit.
    const bool present = go && go->GetComponent<engine::BoxCollider>() && runner;
    int exits = 0;
    for (const std::string& line : *t.journal)
      if (line.find(" exit ") != std::string::npos && line.find(coin) != std::string::npos) ++exits;
    // A surviving coin gets two lines, one from its own recorder and one from the runner's, and
    // both contain the coin's name.
    EXPECT_EQ(exits, present ? 2 : 0) << coin;
  }
}

// Covers deferred and immediate destruction, of the other side, of the handler's own object and of
// bystanders. AllCoinsImmediately also removes coins whose events from the same step may still be
// waiting.
INSTANTIATE_TEST_SUITE_P(
    Destroys, DestroyInHandler,
    ::testing::Values(
        DestroyCase{"OtherObject",
                    [](OnEnter& self, engine::Collider& other) { self.world().Destroy(&other.gameObject()); }},
        DestroyCase{"OtherCollider", [](OnEnter& self, engine::Collider& other) { self.world().Destroy(&other); }},
        DestroyCase{"OtherObjectImmediately",
                    [](OnEnter& self, engine::Collider& other) { self.world().DestroyImmediate(&other.gameObject()); }},
        DestroyCase{"AllCoinsImmediately",
                    [](OnEnter& self, engine::Collider&) {
                      for (const char* n : {"Coin1", "Coin2", "Coin3"})
                        if (GameObject* c = self.world().Find(n)) self.world().DestroyImmediate(c);
                    }},
        DestroyCase{"OwnObject", [](OnEnter& self, engine::Collider&) { self.world().Destroy(&self.gameObject()); }},
        DestroyCase{"DeactivateOther",
                    [](OnEnter&, engine::Collider& other) { other.gameObject().SetActive(false); }}),
    [](const ::testing::TestParamInfo<DestroyCase>& p) { return std::string(p.param.name); });

TEST(TriggerEvents, ImmediateDestroyInAHandlerSkipsTheRestOfThatPair) {
  PhysicsTest t;
  GameObject* coin = t.Gate("Coin", {0, 0, 0}, {1, 1, 1});
  // Gate has already added the coin's recorder, so that one hears the enter before this handler
  // destroys the runner.
  coin->AddComponent<OnEnter>()->action = [](OnEnter& self, engine::Collider& other) {
    self.world().DestroyImmediate(&other.gameObject());
  };
  GameObject* runner = t.Object("Runner", {0, 0, 0});
  t.Box(runner, {1, 1, 1}, true);
  t.Body(runner, true);
  t.Record(runner);
  // The second step would bring up a late event or exit for the freed runner.
  t.Steps(2);
  // The coin's recorder ran before the destroying handler; the runner's side never came.
  EXPECT_THAT(*t.journal, ElementsAre("Coin enter Runner @1"));
  EXPECT_EQ(t.world().Find("Runner"), nullptr);
  EXPECT_EQ(t.physics().touchingPairCount(), 0u);
}

TEST(TriggerEvents, DeferredDestroyStillLetsTheOtherSideHearThisStep) {
  PhysicsTest t;
  GameObject* coin = t.Gate("Coin", {0, 0, 0}, {1, 1, 1});
  coin->AddComponent<OnEnter>()->action = [](OnEnter& self, engine::Collider&) {
    self.world().Destroy(&self.gameObject());  // an item collects itself
  };
  GameObject* runner = t.Object("Runner", {0, 0, 0});
  t.Box(runner, {1, 1, 1}, true);
  t.Body(runner, true);
  t.Record(runner);
  t.Steps(3);
  // The coin is only marked when the runner's turn comes, so its name can still be read. Its
  // removal afterwards adds no exit.
  EXPECT_THAT(*t.journal, ElementsAre("Coin enter Runner @1", "Runner enter Coin @1"));
  EXPECT_EQ(t.world().Find("Coin"), nullptr);
}

}  // namespace
