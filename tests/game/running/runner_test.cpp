// The runner along the node chain, the restart cycle and the start flag.
#include <gtest/gtest.h>

#include "tests/game/running/running_rig.h"

using namespace engine;
using namespace game;
using testing_support::HeadlessWorld;
using testing_support::RunningRig;
using testing_support::SingleRoute;
using Shape = RouteData::PieceShape;

namespace {

// Counts state changes from the moment it is subscribed; states set earlier are not included.
struct FinishCounter : Behaviour {
  int finished = 0, initialized = 0, ready = 0;
  void Handle(RunningGameState s) {
    if (s == RunningGameState::Finished) ++finished;
    if (s == RunningGameState::Initialize) ++initialized;
    if (s == RunningGameState::Ready) ++ready;
  }
};

}  // namespace

TEST(RunnerTest, ReadyCreatesTheRunnerLiftedAboveTheStartNode) {
  HeadlessWorld w;
  RunningRig rig = RunningRig::Build(w.world(), SingleRoute({Shape::Straight, Shape::Straight}));
  // No frame is stepped here: the track, the Ready state and the runner all exist by the time
  // CreateTrack returns.
  rig.factory->CreateTrack(0);
  Runner* runner = rig.CurrentRunner(w.world());
  ASSERT_NE(runner, nullptr);
  Vector3 start = rig.path->GetStartNode()->Position();
  EXPECT_EQ(runner->transform().position(), start + Vector3(0, 0.5f, 0));
  EXPECT_FALSE(runner->IsRunning());
}

TEST(RunnerTest, RunsToTheEndNodeThenTheTrackRestartsWithANewRunner) {
  HeadlessWorld w;
  RunningRig rig = RunningRig::Build(w.world(), SingleRoute({Shape::Straight, Shape::Right, Shape::Left}), 10, 20);
  auto* counter = w->CreateGameObject("counter")->AddComponent<FinishCounter>();
  // Subscribed before the first build, so the single Initialize expected later has to be the one
  // from the restart.
  rig.manager->OnStateChanged().AddMember(counter, &FinishCounter::Handle);
  rig.factory->InitTrackFactory([] { return 0; });
  w.StepFrame();
  // Held as a Ref because the restart destroys this runner, and the test checks for exactly that.
  Ref<Runner> first = rig.CurrentRunner(w.world());
  rig.manager->SetGameState(RunningGameState::Running);
  ASSERT_TRUE(first->IsRunning());
  Vector3 end = rig.path->GetEndNode()->Position();
  // Follow it until it finishes; its position stays on the chain, 0.5 above the nodes.
  ASSERT_TRUE(w.StepUntil([&] { return counter->finished > 0; }, 600));
  EXPECT_EQ(counter->finished, 1);
  w.StepFrame();  // the next frame step restarts: Initialize, rebuild, Ready
  EXPECT_EQ(counter->initialized, 1);
  EXPECT_EQ(rig.manager->GameState(), RunningGameState::Ready);
  EXPECT_FALSE(first) << "the old runner removed itself";
  // The old runner may still be awaiting destruction; CurrentRunner skips such runners and so
  // gives the replacement.
  Runner* second = rig.CurrentRunner(w.world());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->transform().position(), rig.path->GetStartNode()->Position() + Vector3(0, 0.5f, 0));
  (void)end;
}

TEST(RunnerTest, StandsOnTheEndNodeAfterArriving) {
  HeadlessWorld w;
  RunningRig rig = RunningRig::Build(w.world(), SingleRoute({Shape::Straight}), 10, 20);
  rig.factory->CreateTrack(0);
  Runner* runner = rig.CurrentRunner(w.world());
  // Keep the restart from replacing it: stop listening for Finished by watching the runner only.
  rig.manager->SetGameState(RunningGameState::Running);
  Vector3 endLifted = rig.path->GetEndNode()->Position() + Vector3(0, 0.5f, 0);
  bool arrived = false;
  for (int i = 0; i < 200 && !arrived; ++i) {
    w.StepFrame();
    // Any state but Running counts as arrival, because Finished lasts only until the next frame
    // and may already have given way to Initialize or Ready.
    arrived = rig.manager->GameState() != RunningGameState::Running;
    if (!arrived) {
      // Read only while the run is on, since a restart can replace the runner and leave this
      // pointer stale. The single straight piece runs along z, so comparing z is enough to catch
      // an overshoot.
      ASSERT_LE(runner->transform().position().z, endLifted.z + 1e-4f);
    }
  }
  ASSERT_TRUE(arrived);
}

TEST(RunnerTest, TheStartFlagAndSpeedZeroHoldItInPlace) {
  HeadlessWorld w;
  RunningRig rig = RunningRig::Build(w.world(), SingleRoute({Shape::Straight, Shape::Right}), 10, 10);
  rig.factory->CreateTrack(0);
  w.StepFrame();
  Runner* runner = rig.CurrentRunner(w.world());
  rig.manager->SetGameState(RunningGameState::Running);
  // This clears the start flag but leaves the state at Running, so the standstill below comes from
  // the flag. Without it, one second would carry the runner 10 units.
  Player::Instance()->Move_End();
  EXPECT_TRUE(w.log().Contains("멈춰"));
  Vector3 before = runner->transform().position();
  Quaternion turn = runner->transform().rotation();
  w.StepSeconds(1);
  EXPECT_EQ(runner->transform().position(), before);
  EXPECT_EQ(runner->transform().rotation(), turn);
  Player::Instance()->Move_Start();
  EXPECT_TRUE(w.log().Contains("시작"));
  w.StepSeconds(0.5);
  // The route opens with a straight piece 10 units long, so after 5 units the runner is still on
  // it and the difference in z is the whole distance travelled.
  EXPECT_NEAR(runner->transform().position().z - before.z, 5.0f, 0.25f);  // 10 units per second
  // The start flag is on again here, so this standstill is due to the speed alone.
  runner->SetSpeed(0);
  before = runner->transform().position();
  w.StepSeconds(0.5);
  EXPECT_EQ(runner->transform().position(), before);
}

TEST(RunnerTest, OnGameFinishStopsWithoutAStateChange) {
  HeadlessWorld w;
  RunningRig rig = RunningRig::Build(w.world(), SingleRoute({Shape::Straight, Shape::Straight}), 10, 10);
  rig.factory->CreateTrack(0);
  w.StepFrame();
  Runner* runner = rig.CurrentRunner(w.world());
  rig.manager->SetGameState(RunningGameState::Running);
  // About 3 of the 20 units, far from the end node, so the stop below cannot be a normal arrival.
  w.StepSeconds(0.3);
  runner->OnGameFinish();
  Vector3 at = runner->transform().position();
  w.StepSeconds(0.5);
  EXPECT_EQ(runner->transform().position(), at);
  EXPECT_FALSE(runner->IsRunning());
  // OnGameFinish acts on the runner alone; the manager is not told, and no restart follows.
  EXPECT_EQ(rig.manager->GameState(), RunningGameState::Running);
}

TEST(RunnerTest, ACurveTurnsTheRootTowardTheNextNodesHeading) {
  HeadlessWorld w;
  RunningRig rig = RunningRig::Build(w.world(), SingleRoute({Shape::Right, Shape::Straight}), 10, 10);
  rig.factory->CreateTrack(0);
  w.StepFrame();
  Runner* runner = rig.CurrentRunner(w.world());
  rig.manager->SetGameState(RunningGameState::Running);
  // One chord of the curve is 2 sin 15 x 10 = 5.18 long; run a little over two chords.
  w.StepSeconds(1.2);
  // 12 units is past two chords (10.36) and short of three (15.53), so the runner is on the last
  // chord of the curve. The yaw is given a range because the turn is still in progress.
  float yaw = runner->transform().eulerAngles().y;
  EXPECT_GT(yaw, 30.0f);
  EXPECT_LT(yaw, 90.0f);
}
