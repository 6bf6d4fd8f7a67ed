// The tween service: timing, loops, callbacks, kill and complete, clocks, targets that die.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// Quarter-second frames keep every sample exact.
constexpr double kQuarter = 0.25;

// Every test starts with a fresh world and a Mover whose x starts at 0. The journal is declared
// after the world and so is destroyed before it, which means that no callback made by Note may run
// while the world is being torn down.
struct TweenTest : ::testing::Test {
  HeadlessWorld w{1, kQuarter};
  Transform& t = w->CreateGameObject("Mover")->transform();
  std::vector<std::string> journal;

  // The text is copied into the callback, but the journal is reached through this, so the callback
  // must not run after the fixture is gone.
  std::function<void()> Note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }
  float X() const { return t.position().x; }
};

TEST_F(TweenTest, FinishingRunsOnCompleteThenOnKillAndLeavesAnInertHandle) {
  Tween tw = tween::DOMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("complete")).OnKill(Note("kill"));
  // Two frames make 0.5 s of a 1 s move from 0 to 4, so x stands at 2.
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(X(), 2.0f);
  EXPECT_TRUE(tween::IsTweening(t));
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(X(), 4.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_FALSE(tw.IsActive());
  EXPECT_FALSE(tween::IsTweening(t));
  // A kept handle is harmless once the tween has ended.
  tw.Kill(true);
  // These calls on an ended tween must neither revive it nor run its callbacks again: x stays at 4
  // and the journal at two entries.
  tw.SetLoops(3).Restart();
  w.StepFrames(4);
  EXPECT_FLOAT_EQ(X(), 4.0f);
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TweenTest, KillLeavesTheValueAndRunsOnlyOnKillWhileKillCompleteJumpsToTheEnd) {
  Tween stopped = tween::DOMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("a complete")).OnKill(Note("a kill"));
  w.StepFrame();
  stopped.Kill();
  // One quarter of the way from 0 to 4. A plain Kill leaves x there and skips OnComplete.
  EXPECT_FLOAT_EQ(X(), 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a kill"}));

  journal.clear();
  Tween completed = tween::DOMoveY(t, 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("b complete")).OnKill(Note("b kill"));
  w.StepFrame();
  completed.Kill(true);
  EXPECT_FLOAT_EQ(t.position().y, 8.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"b complete", "b kill"}));
  // Further frames show that neither ended tween still writes its value.
  w.StepFrames(4);
  EXPECT_FLOAT_EQ(X(), 1.0f);
  EXPECT_FLOAT_EQ(t.position().y, 8.0f);
}

TEST_F(TweenTest, KillingBeforeTheStartWritesNothingAndCompletingCapturesFirst) {
  t.set_position({1, 0, 0});
  // The kill comes during the delay, before a start value has been taken, so x keeps its 1 while
  // OnKill still runs.
  tween::DOMoveX(t, 5.0f, 1.0f).SetDelay(1.0f).OnKill(Note("kill")).Kill();
  EXPECT_FLOAT_EQ(X(), 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"kill"}));

  Tween relative = tween::DOMoveX(t, 2.0f, 1.0f).SetRelative().SetDelay(1.0f);
  t.set_position({3, 0, 0});
  // Completing during the delay first takes the start value, now 3, and then adds the relative 2,
  // which gives 5. A start value taken at creation would have given 1 + 2 = 3.
  relative.Complete();
  EXPECT_FLOAT_EQ(X(), 5.0f);
}

TEST_F(TweenTest, LoopTypesRepeatYoyoOrContinue) {
  struct Case {
    LoopType type;
    float at1_5, at2_5, end;
  };
  // Incremental starts each loop where the last one ended, so 1.5 s into three 1 s loops it stands
  // at 1 + 0.5.
  const Case cases[] = {
      {LoopType::Restart, 0.5f, 0.5f, 1.0f},
      {LoopType::Yoyo, 0.5f, 0.5f, 1.0f},  // back down during the second loop, up again in the third
      {LoopType::Incremental, 1.5f, 2.5f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Each case has its own world, so the clock and the object start from zero again.
    HeadlessWorld world(1, kQuarter);
    Transform& m = world->CreateGameObject("Looper")->transform();
    int steps = 0;
    Tween tw = tween::DOMoveX(m, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; });
    world.StepFrames(5);  // 1.25 s
    // Restart and Yoyo agree at 1.5 s and 2.5 s, so this sample tells them apart: at 1.25 s a yoyo
    // is on its way down at 0.75, while a restarted loop would be at 0.25.
    if (c.type == LoopType::Yoyo) {
      EXPECT_FLOAT_EQ(m.position().x, 0.75f);
    }
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(m.position().x, c.at1_5);
    EXPECT_EQ(tw.CompletedLoops(), 1);
    world.StepFrames(4);
    EXPECT_FLOAT_EQ(m.position().x, c.at2_5);
    world.StepFrames(2);
    EXPECT_FLOAT_EQ(m.position().x, c.end);
    // OnStepComplete runs at the end of each loop, the last one included.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(tw.IsActive());
  }
}

TEST_F(TweenTest, AnEvenNumberOfYoyoLoopsEndsAtTheStart) {
  // The second loop plays backward and ends at 0. OnComplete belongs to the whole tween and so
  // runs once, not once per loop.
  tween::DOMoveX(t, 1.0f, 1.0f).SetLoops(2, LoopType::Yoyo).OnComplete(Note("complete"));
  w.StepSeconds(2.0);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndKillCompleteEndsTheCurrentLoop) {
  Tween tw = tween::DOMoveX(t, 2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental).OnComplete(Note("complete"));
  w.StepSeconds(10.5);
  EXPECT_TRUE(tw.IsActive());
  EXPECT_EQ(tw.CompletedLoops(), 10);
  // Ten finished loops of 2 units give 20, and half of the eleventh adds 1.
  EXPECT_FLOAT_EQ(X(), 21.0f);
  // There is no last loop to jump to, so completing ends the eleventh at 11 x 2 = 22 and
  // OnComplete runs for the first time.
  tw.Kill(true);
  EXPECT_FLOAT_EQ(X(), 22.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeedFromTheStartValue) {
  t.set_position({2, 0, 0});
  // With SetSpeedBased the last argument of DOMoveX is read as units per second and not as
  // seconds.
  Tween tw = tween::DOMoveX(t, 12.0f, 5.0f).SetSpeedBased().SetEase(Ease::Linear).SetDelay(0.5f);
  t.set_position({-8, 0, 0});  // moved before the tween starts: 20 units to go
  w.StepFrame();
  EXPECT_FLOAT_EQ(tw.Duration(), 5.0f);  // still the speed: not started yet
  w.StepFrames(5);
  // The start value is now known to be -8, so 20 units at 5 per second take 4 s. Six frames are
  // 1.5 s, of which 0.5 s was delay, so x is at -8 + 5 = -3.
  EXPECT_FLOAT_EQ(tw.Duration(), 4.0f);
  EXPECT_FLOAT_EQ(X(), -3.0f);
  w.StepSeconds(3.0);
  EXPECT_FLOAT_EQ(X(), 12.0f);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ASpeedBasedTweenWithoutSpeedIsReportedAndKilled) {
  // A speed of zero gives no finite duration. The tween has to be gone after one frame, with
  // OnKill run, an error logged and x untouched.
  Tween tw = tween::DOMoveX(t, 12.0f, 0.0f).SetSpeedBased().OnKill(Note("kill"));
  w.StepFrame();
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(journal, (std::vector<std::string>{"kill"}));
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_TRUE(w.log().ContainsFragment("speed above zero"));
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
  Transform& u = w->CreateGameObject("Unscaled")->transform();
  tween::DOMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween, its delay included, on the unscaled clock: three frames are
  // 0.75 s, less 0.25 s of delay, which leaves x at 0.5.
  tween::DOMoveX(u, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true).SetDelay(0.25f);
  w->time.set_timeScale(0.0f);
  w.StepFrames(3);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_FLOAT_EQ(u.position().x, 0.5f);
  w->time.set_timeScale(2.0f);
  // At double speed the scaled tween gains 0.5 in one frame, while the unscaled one still gains
  // 0.25.
  w.StepFrame();
  EXPECT_FLOAT_EQ(X(), 0.5f);
  EXPECT_FLOAT_EQ(u.position().x, 0.75f);
}

TEST_F(TweenTest, StartValuesAreCapturedWhenTheDelayEndsNotAtCreation) {
  t.set_position({0, 0, 0});
  bool started = false;
  tween::DOMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f).OnStart([&] {
    started = true;
    EXPECT_FLOAT_EQ(X(), 6.0f);
  });
  w.StepFrame();
  t.set_position({6, 0, 0});
  // Together with the frame above this makes 1 s, exactly the delay. OnStart has run, but no time
  // of the move itself has passed, so x is still 6.
  w.StepFrames(3);
  EXPECT_TRUE(started);
  EXPECT_FLOAT_EQ(X(), 6.0f);
  w.StepFrames(2);
  // The move goes from 6 to 10, so half of it is 6 + 2 = 8; starting from the 0 held at creation
  // would give 5.
  EXPECT_FLOAT_EQ(X(), 8.0f);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedIsDroppedWithoutAnyCallback) {
  GameObject* doomed = w->CreateGameObject("Doomed");
  int updates = 0;
  // The callbacks are all set so that the test can tell a drop from a kill: when the target dies
  // not even OnKill runs.
  Tween tw = tween::DOMove(doomed->transform(), {5, 5, 5}, 2.0f)
                 .OnUpdate([&] { ++updates; })
                 .OnComplete(Note("complete"))
                 .OnKill(Note("kill"));
  w.StepFrame();
  EXPECT_EQ(updates, 1);
  w->DestroyImmediate(doomed);
  w.StepSeconds(3.0);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(tw.IsActive());
  // The handle outlives both the tween and its target, and completing through it must not run the
  // callbacks late.
  tw.Kill(true);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(TweenSystem::Of(w.world()).ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetCountsOnlyThatTargetsTweens) {
  Transform& other = w->CreateGameObject("Other")->transform();
  tween::DOMoveX(t, 1.0f, 1.0f);
  tween::DOScale(t, 2.0f, 1.0f);
  tween::DOMoveX(other, 1.0f, 1.0f);
  EXPECT_EQ(tween::DOKill(t), 2);
  EXPECT_FALSE(tween::IsTweening(t));
  EXPECT_TRUE(tween::IsTweening(other));
  // Tweens that were killed a moment ago are not counted a second time.
  EXPECT_EQ(tween::DOKill(t), 0);
  // A null target matches no tweens; the call returns 0 and logs an error.
  EXPECT_EQ(TweenSystem::Of(w.world()).Kill(static_cast<const Object*>(nullptr)), 0);
  EXPECT_TRUE(w.log().Contains(LogLevel::Error, "TweenSystem::Kill: no target given"));
}

TEST_F(TweenTest, KillByTargetFollowsLaterTweensRetargetsAndCreationOrder) {
  Transform& other = w->CreateGameObject("Other")->transform();
  tween::DOMoveX(other, 1.0f, 1.0f).OnKill(Note("other's move"));
  // This first kill finds nothing, yet it matters: the tweens below are added after a lookup by
  // target has already taken place.
  EXPECT_EQ(tween::DOKill(t), 0);
  // Started after the first kill by target, and moved over from another target.
  tween::DOMoveX(t, 1.0f, 1.0f).OnKill(Note("move"));
  // SetTarget changes which kills reach the tween, not what it scales, so DOKill(t) takes it and
  // DOKill(other) no longer does.
  tween::DOScale(other, 2.0f, 1.0f).OnKill(Note("scale, moved over")).SetTarget(&t);
  tween::DOMoveY(t, 1.0f, 1.0f).OnKill(Note("rise"));
  EXPECT_EQ(tween::DOKill(t), 3);
  // The kill handlers run in the order the tweens were created, with the retargeted one in its own
  // place between the two others.
  EXPECT_EQ(journal, (std::vector<std::string>{"move", "scale, moved over", "rise"}));
  EXPECT_TRUE(tween::IsTweening(other));
  w.StepFrame();  // the killed ones leave the list
  tween::DOMoveZ(t, 1.0f, 1.0f);
  EXPECT_EQ(tween::DOKill(t), 1);
  EXPECT_EQ(tween::DOKill(other), 1);
  EXPECT_EQ(TweenSystem::Of(w.world()).ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetFindsEveryTweenAddedAfterTheIndexInCreationOrder) {
  // More later tweens than the index leaves unsorted, on targets made in one order and tweened
  // in another, so the kills read both its sorted front and what was merged in.
  std::vector<Transform*> targets;
  for (int i = 0; i < 40; ++i) targets.push_back(&w->CreateGameObject("T" + std::to_string(i))->transform());
  for (Transform* target : targets) tween::DOMoveX(*target, 1.0f, 1.0f).OnKill(Note(target->gameObject().name() + " first"));
  EXPECT_EQ(tween::DOKill(t), 0);  // builds the index
  // Three rounds over 40 targets add 120 tweens, in the reverse of the order in which the targets
  // were made.
  for (int round = 0; round < 3; ++round)
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
      tween::DOMoveY(**it, 1.0f, 1.0f).OnKill(Note((*it)->gameObject().name() + " later " + std::to_string(round)));
  // One tween from the first batch and one from each of the three rounds.
  EXPECT_EQ(tween::DOKill(*targets[7]), 4);
  EXPECT_EQ(journal, (std::vector<std::string>{"T7 first", "T7 later 0", "T7 later 1", "T7 later 2"}));
  tween::DOScale(*targets[7], 2.0f, 1.0f).OnKill(Note("T7 again"));
  int killed = 0;
  for (Transform* target : targets) killed += tween::DOKill(*target);
  // T7 lost its four tweens above and has just the new one, while the other 39 targets still have
  // four each: 157 in all.
  EXPECT_EQ(killed, 39 * 4 + 1);
  EXPECT_EQ(journal.back(), "T39 later 2");
  EXPECT_EQ(journal[4], "T0 first");
  // T7's first kill filled entries 0 to 3. T0 to T6 then add four each, so T7's new entry comes at
  // 4 + 28 = 32.
  EXPECT_EQ(journal[4 + 4 * 7], "T7 again");
  EXPECT_EQ(TweenSystem::Of(w.world()).ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayStartKillAndCompleteTweens) {
  Transform& other = w->CreateGameObject("Other")->transform();
  // The handle is declared out here because the callback that fills it runs later, during a frame.
  Tween chained;
  // OnComplete starts the next tween on the same transform; it moves from where the first ended.
  tween::DOMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    chained = tween::DOMoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("chained complete"));
  });
  // OnKill of one kills every tween of another object, its own target's tweens included.
  tween::DOMoveY(other, 1.0f, 0.25f).OnKill([&] { tween::DOKill(other); tween::DOKill(t, true); });
  tween::DOScale(other, 3.0f, 10.0f).OnKill(Note("scale killed"));
  // A tween killing itself from its own update stops at once.
  int selfUpdates = 0;
  // The handle has to exist before the callback that captures it by reference. It is assigned
  // before the first frame, so Kill finds the real tween when the update runs.
  Tween self;
  Transform& third = w->CreateGameObject("Third")->transform();
  self = tween::DOMoveZ(third, 1.0f, 1.0f).OnUpdate([&] {
    ++selfUpdates;
    self.Kill();
  });

  w.StepFrame();  // the y move ends: its kill handler ends the scale and completes t's first move
  EXPECT_EQ(selfUpdates, 1);
  // Completing the first move puts x at 1 and starts the chained tween inside a kill handler,
  // which itself runs inside the frame's update. The new tween has not moved yet when that frame
  // ends.
  EXPECT_FLOAT_EQ(X(), 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"scale killed"}));
  EXPECT_TRUE(chained.IsActive());
  // Just the chained tween is left: both tweens of other, the first move of t and the self-killing
  // tween have ended.
  EXPECT_EQ(TweenSystem::Of(w.world()).ActiveCount(), 1);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(X(), 3.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"scale killed", "chained complete"}));
  EXPECT_EQ(selfUpdates, 1);
}

TEST_F(TweenTest, PausePlayAndRestart) {
  Tween tw = tween::DOMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  w.StepFrames(3);
  // Three frames are 0.75 s; after the 0.5 s delay a quarter of the move is done.
  EXPECT_FLOAT_EQ(X(), 1.0f);
  tw.Pause();
  EXPECT_FALSE(tw.IsPlaying());
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(X(), 1.0f);
  tw.Play();
  // The two paused frames do not count, so this frame takes the move from a quarter to half.
  w.StepFrame();
  EXPECT_FLOAT_EQ(X(), 2.0f);
  tw.Restart();  // back to the start value and through the delay again
  EXPECT_FLOAT_EQ(X(), 0.0f);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  w.StepFrame();
  EXPECT_FLOAT_EQ(X(), 1.0f);
}

TEST_F(TweenTest, RotateModesTakeTheirOwnWay) {
  // Shortest: 0 -> 270 about y is a quarter turn backwards.
  tween::DORotate(t, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
  // The turn to 270 is taken as -90, so halfway is -45; going the long way would be at 135.
  w.StepFrames(2);
  EXPECT_TRUE(t.rotation().ApproximatelyEquals(Quaternion::Euler(0, -45, 0)));
  w.StepFrames(2);
  EXPECT_TRUE(t.rotation().ApproximatelyEquals(Quaternion::Euler(0, 270, 0)));

  // Full turns: 0 -> 360 about y passes through 180.
  Transform& spin = w->CreateGameObject("Spin")->transform();
  // An end of 360 is the same orientation as the start, so the shortest way would not turn at all.
  tween::DORotate(spin, {0, 360, 0}, 1.0f, RotateMode::FullTurns).SetEase(Ease::Linear);
  w.StepFrames(2);
  EXPECT_TRUE(spin.rotation().ApproximatelyEquals(Quaternion::Euler(0, 180, 0)));

  // Add: a local add turns about the object's own axes, a world add about the world's.
  Transform& own = w->CreateGameObject("Own")->transform();
  Transform& world = w->CreateGameObject("World")->transform();
  // Both objects begin turned by 90 about y. From an unturned start the local and the world add
  // would give the same result.
  own.set_rotation(Quaternion::Euler(0, 90, 0));
  world.set_rotation(Quaternion::Euler(0, 90, 0));
  tween::DOLocalRotate(own, {90, 0, 0}, 1.0f, RotateMode::Add);
  tween::DORotate(world, {90, 0, 0}, 1.0f, RotateMode::Add);
  w.StepFrames(4);
  // A local add multiplies on the right of the start rotation, a world add on the left.
  EXPECT_TRUE(own.rotation().ApproximatelyEquals(Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0)));
  EXPECT_TRUE(world.rotation().ApproximatelyEquals(Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 90, 0)));
}

TEST_F(TweenTest, LocalTweensFollowTheParentAndWorldTweensIgnoreIt) {
  Transform& parent = w->CreateGameObject("Parent")->transform();
  parent.set_position({10, 0, 0});
  Transform& local = w->CreateGameObject("Local", &parent)->transform();
  Transform& global = w->CreateGameObject("Global", &parent)->transform();
  tween::DOLocalMoveY(local, 2.0f, 1.0f);
  tween::DOMove(global, {0, 2, 0}, 1.0f);
  w.StepSeconds(1.0);
  // The local tween leaves local x at 0, so the parent's 10 shows in world x. The world tween
  // reaches world x 0, which under that parent is a local x of -10.
  EXPECT_FLOAT_EQ(local.position().x, 10.0f);
  EXPECT_FLOAT_EQ(local.position().y, 2.0f);
  EXPECT_FLOAT_EQ(global.position().x, 0.0f);
  EXPECT_FLOAT_EQ(global.localPosition().x, -10.0f);
}

TEST_F(TweenTest, AWorldAxisMoveUnderATurnedMovingParentHoldsThatAxisAndLetsTheParentCarryTheOthers) {
  Transform& parent = w->CreateGameObject("Parent")->transform();
  parent.set_position({10, 1, 0});
  parent.set_localEulerAngles({0, 90, 30});
  // With this turn and uneven scale a move along world y alone changes several local coordinates,
  // so the tween cannot simply write local y.
  parent.set_localScale({2, 0.5f, 1});
  Transform& item = w->CreateGameObject("Item", &parent)->transform();
  item.set_localPosition({1, 2, 3});
  const Vector3 start = item.position();
  tween::DOMoveY(item, 5.0f, 1.0f).SetEase(Ease::Linear);
  w.StepSeconds(0.5);
  EXPECT_NEAR(item.position().y, start.y + (5.0f - start.y) * 0.5f, 1e-3f);
  // The parent slides along x mid-tween: the item goes with it in x and z, not in y.
  const Vector3 carried = item.position() + Vector3{3, 0, 0};
  parent.set_position(parent.position() + Vector3{3, 0, 0});
  w.StepSeconds(0.5);
  EXPECT_NEAR(item.position().x, carried.x, 1e-3f);
  EXPECT_NEAR(item.position().z, carried.z, 1e-3f);
  // The end value is a world height, so it holds although the parent moved halfway through.
  EXPECT_NEAR(item.position().y, 5.0f, 1e-4f);
}

TEST_F(TweenTest, MaterialFadeKeepsItsMaterialAliveUntilItEnds) {
  auto material = std::make_shared<Material>("wall");
  std::weak_ptr<Material> watch = material;
  tween::DOFade(w.world(), material, 0.0f, 1.0f).SetEase(Ease::Linear);
  tween::DOFloat(w.world(), material, "_Glow", 2.0f, 0.5f).SetEase(Ease::Linear);
  // From here on the tweens are what keeps the material alive, as a weak pointer does not own it.
  material.reset();
  w.StepFrames(2);
  ASSERT_FALSE(watch.expired());
  EXPECT_FLOAT_EQ(watch.lock()->color.a, 0.5f);
  EXPECT_FLOAT_EQ(watch.lock()->GetFloat("_Glow"), 2.0f);
  // The glow tween lasted 0.5 s and has ended, so the fade is the one tween left to kill.
  EXPECT_EQ(TweenSystem::Of(w.world()).Kill(watch.lock().get()), 1);
  // The material is expected to be freed once a frame has passed after the kill, not at the kill
  // itself.
  w.StepFrame();
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(tween::DOFade(w.world(), nullptr, 0.0f, 1.0f).IsActive());
  EXPECT_TRUE(w.log().Contains(LogLevel::Error, "DOFade: no material given; nothing tweened"));
}

struct Gauge : Behaviour {
  float value = 0;
  int writes = 0;
};

TEST_F(TweenTest, AGenericTweenStopsCallingItsSetterOnceItsOwnerIsGone) {
  GameObject* host = w->CreateGameObject("Host");
  Gauge* gauge = host->AddComponent<Gauge>();
  // The count is shared with the setter and lives outside the component, so it can still be read
  // after the host is destroyed.
  auto writes = std::make_shared<int>(0);
  Ref<Gauge> ref(gauge);
  tween::To(*gauge, [ref] { return ref->value; }, [ref, writes](float v) { ref->value = v; ++*writes; }, 10.0f, 2.0f)
      .SetEase(Ease::Linear);
  w.StepFrames(2);
  // Two frames are a quarter of the 2 s, so the value is 2.5, written once per frame.
  EXPECT_FLOAT_EQ(gauge->value, 2.5f);
  EXPECT_EQ(*writes, 2);
  w->DestroyImmediate(host);
  w.StepFrames(4);
  EXPECT_EQ(*writes, 2);
}

TEST_F(TweenTest, ASequencePlaysTwoMovesOneAfterTheOther) {
  Sequence s = tween::NewSequence(w.world());
  s.Append(tween::DOMoveX(t, 2.0f, 1.0f).SetEase(Ease::Linear))
      .Append(tween::DOMoveX(t, 6.0f, 1.0f).SetEase(Ease::Linear))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  // Appended tweens are no longer counted by themselves; the sequence stands for both.
  EXPECT_EQ(TweenSystem::Of(w.world()).ActiveCount(), 1);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(X(), 1.0f);
  w.StepFrames(4);  // the second move started from where the first ended, at 1 s
  EXPECT_FLOAT_EQ(X(), 4.0f);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(X(), 6.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceJoinIntervalCallbacksAndInsertLayOutOneTimeline) {
  Transform& other = w->CreateGameObject("Other")->transform();
  // The parts fall at these times: the x move from 0 to 1 s, the joined y move from 0 to 0.5 s,
  // the inserted move from 0.5 to 1 s, the interval from 1 to 1.5 s, and the last callback at 1.5
  // s.
  Sequence s = tween::NewSequence(w.world());
  s.AppendCallback(Note("begin"))
      .Append(tween::DOMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear))
      .Join(tween::DOMoveY(t, 2.0f, 0.5f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback(Note("end"))
      .Insert(0.5f, tween::DOMoveX(other, 1.0f, 0.5f).SetEase(Ease::Linear).OnStart(Note("inserted starts")));
  w.StepFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
  EXPECT_FLOAT_EQ(X(), 1.0f);
  EXPECT_FLOAT_EQ(t.position().y, 1.0f);
  // At 0.75 s the y move is over, and the inserted one is 0.25 s into its 0.5 s.
  w.StepFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"begin", "inserted starts"}));
  EXPECT_FLOAT_EQ(t.position().y, 2.0f);
  EXPECT_FLOAT_EQ(other.position().x, 0.5f);
  w.StepFrames(2);
  EXPECT_FLOAT_EQ(X(), 4.0f);
  EXPECT_TRUE(s.IsActive());  // the interval still runs
  // This reaches 1.75 s, past the end at 1.5 s, so the last callback has run and the sequence is
  // over.
  w.StepFrames(2);
  EXPECT_EQ(journal, (std::vector<std::string>{"begin", "inserted starts", "end"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, AYoyoSequenceRunsBackwardThroughItsParts) {
  Sequence s = tween::NewSequence(w.world());
  s.Append(tween::DOMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
      .Append(tween::DOMoveY(t, 1.0f, 1.0f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  w.StepSeconds(2.5);  // half-way back through the y move
  EXPECT_FLOAT_EQ(X(), 1.0f);
  EXPECT_FLOAT_EQ(t.position().y, 0.5f);
  // At 3.5 s the y move is fully undone and the x move is halfway back: the parts are undone in
  // reverse order.
  w.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(X(), 0.5f);
  EXPECT_FLOAT_EQ(t.position().y, 0.0f);
  w.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, ASequencePartWhoseTargetDiesDropsOutWhileTheRestPlaysOn) {
  GameObject* doomed = w->CreateGameObject("Doomed");
  int doomedUpdates = 0;
  Sequence s = tween::NewSequence(w.world());
  s.Append(tween::DOMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear))
      .Join(tween::DOMoveX(doomed->transform(), 1.0f, 1.0f).OnUpdate([&] { ++doomedUpdates; }).OnKill(Note("doomed kill")))
      .OnComplete(Note("complete"));
  w.StepFrame();
  EXPECT_EQ(doomedUpdates, 1);
  w->DestroyImmediate(doomed);
  // The dead part is dropped without its OnKill. It does not hold up the sequence, which still
  // runs to its end and completes.
  w.StepSeconds(1.0);
  EXPECT_EQ(doomedUpdates, 1);
  EXPECT_FLOAT_EQ(X(), 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"complete"}));
}

TEST_F(TweenTest, BadRequestsAreReportedAndChangeNothing) {
  Tween tw = tween::DOMoveX(t, 1.0f, -2.0f);
  EXPECT_TRUE(w.log().ContainsFragment("DOMoveX: -2 is not a duration"));
  // The refused values are logged and the chain goes on, so the tween keeps its single loop and
  // has no delay.
  tw.SetLoops(-3).SetDelay(-1.0f);
  EXPECT_TRUE(w.log().ContainsFragment("SetLoops: -3 is not a loop count"));
  EXPECT_TRUE(w.log().ContainsFragment("SetDelay: -1 is not a delay"));
  w.StepFrame();
  EXPECT_FLOAT_EQ(X(), 1.0f);  // a zero duration plays at once

  Sequence s = tween::NewSequence(w.world());
  s.Append(tw);  // already ended
  EXPECT_TRUE(w.log().ContainsFragment("Sequence::Append: the tween has ended or was never created"));
  Tween inner = tween::DOMoveY(t, 1.0f, 1.0f);
  // The first Append is accepted and the other two are refused: a tween can be in one sequence at
  // a time, and a sequence cannot be a part of itself.
  s.Append(inner).Append(inner).Append(s);
  EXPECT_TRUE(w.log().ContainsFragment("Sequence::Append: the tween is already inside a sequence"));
  EXPECT_TRUE(w.log().ContainsFragment("Sequence::Append: a sequence cannot contain itself"));
  inner.Kill();
  EXPECT_TRUE(w.log().ContainsFragment("Tween::Kill: a tween inside a sequence follows its sequence"));
  // One frame starts the sequence, and after that its loops and its layout can no longer be
  // changed.
  w.StepFrame();
  s.SetLoops(2).AppendInterval(1.0f);
  EXPECT_TRUE(w.log().ContainsFragment("Tween::SetLoops: it is already running"));
  EXPECT_TRUE(w.log().ContainsFragment("Sequence::AppendInterval: it is already running"));
  // The one accepted part lasts 1 s; none of the refused calls added any time.
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

TEST_F(TweenTest, TweensStillRunningWhenTheWorldEndsAreDroppedSilently) {
  // This handle outlives the world its tween ran in, so the calls after the block must work
  // without that world.
  Tween kept;
  {
    HeadlessWorld shortLived(1, kQuarter);
    Transform& m = shortLived->CreateGameObject("M")->transform();
    kept = tween::DOMoveX(m, 1.0f, 5.0f).OnKill(Note("kill"));
    shortLived.StepFrame();
  }
  EXPECT_FALSE(kept.IsActive());
  kept.Kill();
  EXPECT_TRUE(journal.empty());
}

}  // namespace
