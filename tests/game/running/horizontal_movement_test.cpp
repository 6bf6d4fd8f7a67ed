// One-finger sideways steering.
#include <gtest/gtest.h>

#include "tests/game/running/running_rig.h"

using namespace engine;
using namespace game;
using testing_support::HeadlessWorld;
using testing_support::RunningRig;
using testing_support::SingleRoute;
using Shape = RouteData::PieceShape;

namespace {

// The world is declared first, so it is destroyed last and the raw pointers below, which lead into
// it, stay valid for the whole test.
struct Steering {
  HeadlessWorld w;
  RunningRig rig;
  Runner* runner = nullptr;
  HorizontalMovement* move = nullptr;
  Transform* character = nullptr;

  explicit Steering(float nodeWidth) {
    // Speed 0 keeps the runner at the start node, so a change in the character's position comes
    // from steering alone.
    rig = RunningRig::Build(w.world(), SingleRoute({Shape::Straight, Shape::Straight, Shape::Straight}), 10, 0);
    // The rig starts with a width of 4, so this has to be replaced before CreateTrack builds the
    // nodes.
    rig.factory->nodeWidth = nodeWidth;
    rig.factory->CreateTrack(0);
    w.StepFrame();
    runner = rig.CurrentRunner(w.world());
    move = runner->GetComponent<HorizontalMovement>();
    character = &runner->RunningObject()->transform();
    rig.manager->SetGameState(RunningGameState::Running);
  }
  // Puts a finger down at x 540, gives that its own frame, then moves it by dx in equal steps, one
  // per frame. Drag(720, 6) visits 660, 780 and so on up to 1260. The finger is never lifted, so a
  // test can carry on with the same drag.
  void Drag(float dx, int frames = 6) {
    Vector2 from{540, 500};
    w.world().input.InjectPointerDown(from);
    w.StepFrame();
    for (int i = 1; i <= frames; ++i) {
      w.world().input.InjectPointerPosition({from.x + dx * static_cast<float>(i) / frames, from.y});
      w.StepFrame();
    }
  }
};

}  // namespace

TEST(SteeringTest, ADragShiftsAndRollsWithinTheLimits) {
  Steering s(4);
  EXPECT_FLOAT_EQ(s.move->MaxDistance(), 4);
  s.Drag(720, 6);  // steps of 120 px stay under the 200 px jump threshold
  s.w.StepFrames(2);
  // 720 / 1440 x 4 x 1.7 = 3.4, clamped to 2.5.
  EXPECT_FLOAT_EQ(s.character->localPosition().x, 2.5f);
  EXPECT_FLOAT_EQ(s.move->UserInput(), 2.5f);
  // Euler angles read back between 0 and 360, so a roll of -18.75 degrees appears as 341.25.
  EXPECT_NEAR(s.character->localEulerAngles().z, 360 - 18.75f, 1e-2);
}

TEST(SteeringTest, TheNodeWidthBoundsTheShift) {
  Steering s(2);
  // Steps of 100 px stay under the jump threshold. The width of 2 is now a tighter bound than the
  // 2.5 that applied at width 4.
  s.Drag(-1000, 10);
  s.w.StepFrames(2);
  EXPECT_FLOAT_EQ(s.character->localPosition().x, -2.0f);
}

TEST(SteeringTest, AJumpPastTheThresholdEndsTheDragAndTwoFingersAreIgnored) {
  Steering s(4);
  s.Drag(144, 2);  // 144 / 1440 x 4 x 1.7 = 0.68
  s.w.StepFrames(2);
  EXPECT_NEAR(s.character->localPosition().x, 0.68f, 1e-4);
  s.w.world().input.InjectPointerPosition({540 + 144 + 300, 500});  // a 300 px jump
  s.w.StepFrames(3);
  EXPECT_FALSE(s.move->_isTouching);
  EXPECT_NEAR(s.character->localPosition().x, 0.68f, 1e-4) << "the last offset stays";
  // Two fingers: nothing is read.
  s.w.world().input.InjectPointerUp({0, 0});
  // The release gets a frame of its own, so the two touches below start from a state with no
  // finger down.
  s.w.StepFrame();
  Input& in = s.w.world().input;
  in.InjectTouchBegan(0, {100, 100});
  in.InjectTouchBegan(1, {900, 100});
  s.w.StepFrame();
  // A move of 150 px is under the 200 px threshold, so it is the second finger, not the jump rule,
  // that keeps the offset at 0.68.
  in.InjectTouchMoved(0, {250, 100});
  s.w.StepFrames(2);
  EXPECT_NEAR(s.character->localPosition().x, 0.68f, 1e-4);
}

TEST(SteeringTest, DragsInReadyAreTrackedButAppliedOnlyWhenRunning) {
  HeadlessWorld w;
  RunningRig rig = RunningRig::Build(w.world(), SingleRoute({Shape::Straight, Shape::Straight}), 10, 0);
  rig.factory->CreateTrack(0);
  w.StepFrame();
  Runner* runner = rig.CurrentRunner(w.world());
  Transform& character = runner->RunningObject()->transform();
  w->input.InjectPointerDown({500, 500});
  w.StepFrame();
  w->input.InjectPointerPosition({600, 500});
  w.StepFrames(3);
  EXPECT_FLOAT_EQ(character.localPosition().x, 0.0f);
  rig.manager->SetGameState(RunningGameState::Running);
  EXPECT_FLOAT_EQ(character.localPosition().x, 0.0f) << "centred by the state change";
  // No pointer input is injected after the state change, so the shift can only come from the drag
  // that began in Ready.
  w.StepFrames(3);
  EXPECT_GT(character.localPosition().x, 0.0f);
}

TEST(SteeringTest, HoldingKeepsTheCharacterWhereItIs) {
  Steering s(4);
  s.runner->IsHolding = true;
  // Starting at 1 rather than 0 lets the test catch both a drag that gets through and a
  // recentring.
  s.character->set_localPosition({1, 0, 0});
  s.Drag(500, 5);
  s.w.StepFrames(3);
  EXPECT_FLOAT_EQ(s.character->localPosition().x, 1.0f);
}
