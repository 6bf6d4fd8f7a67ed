// Animators: parameters, transitions (triggers, bools, numbers, exit times), Play, Rebind,
// the procedural poses and what the playback log records.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/state_hash.h"
#include "engine/render/playback_log.h"
#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

using C = AnimatorCondition;

// A runner's controller: idle, a hop on "Jump", a happy pulse while "Evolution" is on, a spin
// when "Level" passes 2, a wave at the middle of an idle cycle once "Wave" is on.
AnimatorControllerPtr RunnerController() {
  auto c = std::make_shared<AnimatorController>("Runner");
  // Parameters come before the transitions, because a condition on an unknown parameter is dropped
  // with a warning. Speed starts at 1, which keeps Evolve from leaving until a test lowers it
  // below 0.5.
  c->AddTrigger("Jump").AddBool("Evolution").AddInt("Level", 1).AddFloat("Speed", 1.0f).AddBool("Wave");
  // Idle is added first and is the state an animator starts in and returns to on Rebind.
  c->AddState("Idle", 1.0f, true)
      .AddState("Hop", 0.5f, false, AnimatorMotion::Hop(0.4f))
      .AddState("Happy", 1.0f, true, AnimatorMotion::Pulse(0.2f))
      .AddState("Evolve", 0.6f, false, AnimatorMotion::Spin(360))
      .AddState("Greet", 1.0f, true);
  c->AddAnyStateTransition("Hop").When(C::Trigger("Jump"));
  // Exit times are fractions of the state's length: 1.0 of the 0.5 s hop means it leaves after
  // half a second.
  c->AddTransition("Hop", "Idle").ExitTime(1.0f);
  c->AddTransition("Idle", "Happy").When(C::Is("Evolution", true));
  c->AddTransition("Happy", "Idle").When(C::Is("Evolution", false));
  c->AddTransition("Idle", "Evolve").When(C::Greater("Level", 2));
  c->AddTransition("Evolve", "Idle").When(C::Less("Speed", 0.5f));
  // Both parts must hold: Wave has to be on when the cycle reaches its half-way point.
  c->AddTransition("Idle", "Greet").ExitTime(0.5f).When(C::If("Wave"));
  return c;
}

// The members initialise in declaration order, each using an earlier one: the world makes the
// object, the object carries the animator. The controller is set last, in the constructor body.
struct AnimatorTest : ::testing::Test {
  HeadlessWorld w;
  GameObject* go = w->CreateGameObject("Girl");
  Animator* animator = go->AddComponent<Animator>();
  PlaybackLog& log = PlaybackLog::Of(w.world());
  AnimatorTest() { animator->set_controller(RunnerController()); }
};

}  // namespace

TEST_F(AnimatorTest, ATriggerFiresOnceIsConsumedAndTheHopRisesAndReturns) {
  EXPECT_TRUE(animator->IsInState("Idle"));
  animator->SetTrigger("Jump");
  EXPECT_TRUE(animator->GetBool("Jump"));
  // Setting the trigger merely arms it; the transition is taken, and the trigger cleared, when a
  // frame is stepped.
  w.StepFrame();
  ASSERT_TRUE(animator->IsInState("Hop")) << log.Dump();
  EXPECT_FALSE(animator->GetBool("Jump")) << "consumed by the transition";

  float highest = 0;
  while (animator->IsInState("Hop") && highest >= 0) {
    // The hop lasts 0.5 s, about 30 frames, and peaks half-way at 0.4. Sampling the pose every
    // frame therefore lands close to the top, within the 0.01 allowed below.
    highest = std::max(highest, animator->pose().position.y);
    EXPECT_EQ(go->transform().position(), Vector3::zero()) << "the transform is never moved";
    w.StepFrame();
  }
  EXPECT_NEAR(highest, 0.4f, 0.01f);
  EXPECT_TRUE(animator->IsInState("Idle")) << "left on its exit time";
  EXPECT_EQ(animator->pose().position.y, 0.0f);
  w.StepSeconds(1.0);
  EXPECT_TRUE(animator->IsInState("Idle")) << "a consumed trigger does not fire again";
  EXPECT_EQ(log.Count(PlaybackKind::AnimatorState, "Girl", "Idle->Hop"), 1);
  EXPECT_EQ(log.Count(PlaybackKind::AnimatorState, "Girl", "Hop->Idle"), 1);
  EXPECT_TRUE(log.Contains(PlaybackKind::AnimatorParameter, "Girl", "Jump=set"));

  // Set again while hopping: an any-state transition does not re-enter its own state, so the
  // trigger waits and fires once the hop is over.
  animator->SetTrigger("Jump");
  w.StepFrame();
  animator->SetTrigger("Jump");
  // The limit of 60 frames is twice the length of a hop.
  ASSERT_TRUE(w.StepUntil([&] { return animator->IsInState("Idle"); }, 60));
  w.StepFrame();
  EXPECT_TRUE(animator->IsInState("Hop"));
  // One hop from the first part of the test, one from the trigger set in Idle and one from the
  // trigger that waited.
  EXPECT_EQ(log.Count(PlaybackKind::AnimatorState, "Girl", "Idle->Hop"), 3);
  EXPECT_FALSE(animator->GetBool("Jump"));
}

TEST_F(AnimatorTest, BoolIntAndFloatConditionsAndOnlyChangesAreLogged) {
  animator->SetBool("Evolution", true);
  // Repeating the same value must add no log entry, hence the count of 1 below.
  animator->SetBool("Evolution", true);
  w.StepFrame();
  EXPECT_TRUE(animator->IsInState("Happy"));
  // About a quarter of the way through the one-second pulse, the scale must have grown by more
  // than half of the 0.2 given to Pulse.
  w.StepSeconds(0.25);
  EXPECT_GT(animator->pose().scale.x, 1.1f);
  EXPECT_EQ(log.Count(PlaybackKind::AnimatorParameter, "Girl", "Evolution=true"), 1);
  animator->SetBool("Evolution", false);
  w.StepFrame();
  EXPECT_TRUE(animator->IsInState("Idle"));

  animator->SetInteger("Level", 2);
  w.StepFrame();
  EXPECT_TRUE(animator->IsInState("Idle")) << "greater than, not equal";
  animator->SetInteger("Level", 3);
  w.StepFrame();
  EXPECT_TRUE(animator->IsInState("Evolve"));
  EXPECT_EQ(animator->GetInteger("Level"), 3);
  // More than three times Evolve's 0.6 s length, so a finished state that does not loop is shown
  // to stay put until a condition releases it.
  w.StepSeconds(2.0);
  EXPECT_TRUE(animator->IsInState("Evolve")) << "no exit time, and Speed is still 1";
  animator->SetFloat("Speed", 0.25f);
  // Exactly one frame: Level is still 3, so the condition from Idle back to Evolve holds again as
  // soon as Idle is reached.
  w.StepFrame();
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_TRUE(log.Contains(PlaybackKind::AnimatorParameter, "Girl", "Speed=0.25"));
  EXPECT_TRUE(log.Contains(PlaybackKind::AnimatorParameter, "Girl", "Level=3"));
}

TEST_F(AnimatorTest, AnExitTimeInALoopingStateWaitsForThatPointOfTheNextCycle) {
  // Idle lasts 1 s and its exit point is at 0.5 s. Turning Wave on after 0.7 s misses it, so the
  // next chance is at 1.5 s.
  w.StepSeconds(0.7);
  animator->SetBool("Wave", true);
  w.StepFrame();
  EXPECT_TRUE(animator->IsInState("Idle")) << "the half-way point of this cycle has passed";
  ASSERT_TRUE(w.StepUntil([&] { return animator->IsInState("Greet"); }, 120));
  // The tolerance is a frame and a half, since a transition can land only on a frame.
  EXPECT_NEAR(w->time.time(), 1.5f, 1.5f / 60);

  // Scaled time drives it: frozen at time scale 0 unless the animator runs on real time.
  const float before = animator->normalizedTime();
  w->time.set_timeScale(0);
  w.StepFrames(10);
  EXPECT_EQ(animator->normalizedTime(), before);
  animator->useUnscaledTime = true;
  animator->speed = 2;
  // 15 frames are 0.25 s of real time; at speed 2 that is 0.5 s, or half of Greet's one-second
  // cycle. The time scale is still 0.
  w.StepFrames(15);
  EXPECT_NEAR(animator->normalizedTime(), before + 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTimeAndRebindRestoresTheDefaults) {
  // Layer -1 is accepted, and Play acts at once: state, time and pose are read below without
  // stepping a frame.
  animator->Play("Hop", -1, 0.5f);
  EXPECT_TRUE(animator->IsInState("Hop"));
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.5f);
  EXPECT_NEAR(animator->pose().position.y, 0.4f, 1e-5f);
  EXPECT_TRUE(log.Contains(PlaybackKind::AnimatorPlay, "Girl", "Hop@0.5"));
  w.StepSeconds(0.25);
  EXPECT_TRUE(animator->IsInState("Idle")) << "the rest of the hop took a quarter second";

  animator->Play("Nowhere");
  // Hop exists, so the layer number alone makes this call fail. A refused Play leaves the current
  // state alone.
  animator->Play("Hop", 3);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_TRUE(w.log().ContainsFragment("state 'Nowhere' could not be found"));
  EXPECT_TRUE(w.log().ContainsFragment("layer 3 does not exist"));

  // Moves every kind of value Rebind must restore. No frame is stepped before it, so none of these
  // settings gets to cause a transition.
  animator->SetInteger("Level", 7);
  animator->SetBool("Evolution", true);
  animator->SetTrigger("Jump");
  animator->Play("Greet", 0, 0.3f);
  // Nothing but Rebind changes the world between the two hashes, so their difference shows that
  // animator state is part of the world's hash.
  const std::uint64_t moved = w->StateHash();
  animator->Rebind();
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(animator->normalizedTime(), 0.0f);
  EXPECT_EQ(animator->GetInteger("Level"), 1);
  EXPECT_FALSE(animator->GetBool("Evolution"));
  EXPECT_FALSE(animator->GetBool("Jump"));
  EXPECT_NE(w->StateHash(), moved);
  EXPECT_TRUE(log.Contains(PlaybackKind::AnimatorRebind, "Girl", "Idle"));

  // Reactivating the object rebinds too, unless the animator keeps its state.
  animator->SetBool("Evolution", true);
  // Moves to Happy first; otherwise finding Idle after reactivation would prove nothing.
  w.StepFrame();
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FALSE(animator->GetBool("Evolution"));
  animator->keepStateOnDisable = true;
  animator->SetBool("Evolution", true);
  // The same steps again, now with keepStateOnDisable on, must end in Happy instead.
  w.StepFrame();
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(animator->IsInState("Happy"));
}

TEST(Animator, BadNamesAndTypesWarnAndChangeNothing) {
  HeadlessWorld w;
  auto* loose = w->CreateGameObject("Loose")->AddComponent<Animator>();
  // Without a controller there is nowhere to store a value: the set is dropped with a warning, and
  // the getters return false and an empty name.
  loose->SetBool("Evolution", true);
  EXPECT_FALSE(loose->GetBool("Evolution"));
  EXPECT_EQ(loose->currentStateName(), "");
  EXPECT_TRUE(w.log().ContainsFragment("Animator on 'Loose' has no controller"));

  auto* a = w->CreateGameObject("Girl")->AddComponent<Animator>();
  a->set_controller(RunnerController());
  // Level is an int and Evolution a bool, so a setter of another type must not convert or store
  // anything; both keep their defaults.
  a->SetFloat("Level", 2.0f);
  a->SetTrigger("Evolution");
  a->SetBool("Missing", true);
  EXPECT_EQ(a->GetInteger("Level"), 1);
  EXPECT_FALSE(a->GetBool("Evolution"));
  EXPECT_TRUE(w.log().ContainsFragment("parameter 'Level' is not a float"));
  EXPECT_TRUE(w.log().ContainsFragment("parameter 'Missing' does not exist"));

  // The controller refuses what it could never evaluate.
  AnimatorController c("Bad");
  // The second A is refused, leaving two states.
  c.AddBool("Flag").AddState("A").AddState("B").AddState("A");
  EXPECT_EQ(c.states().size(), 2u);
  // A transition to an unknown state returns index -1 and is not stored, which is why the list
  // below holds just one entry.
  EXPECT_EQ(c.AddTransition("A", "Z").index(), -1);
  // Greater does not fit a bool and Nope does not exist. Both conditions are dropped, yet the
  // transition itself stays, with an empty condition list.
  c.AddTransition("A", "B").When(C::Greater("Flag", 1)).When(C::If("Nope"));
  ASSERT_EQ(c.transitions().size(), 1u);
  EXPECT_TRUE(c.transitions()[0].conditions.empty());
  EXPECT_TRUE(w.log().ContainsFragment("the condition mode does not suit parameter 'Flag'"));
  EXPECT_TRUE(w.log().ContainsFragment("no parameter 'Nope'"));
}
