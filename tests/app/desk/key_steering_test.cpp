// Steering from the keyboard: held arrows or A/D play a drag into the game's input.
#include <gtest/gtest.h>

#include "app/desk/key_steering.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/running/running_rig.h"

using namespace engine;
using app::desk::KeySteering;
using game::RunningGameState;
using testing_support::RunningRig;
using Shape = game::RouteData::PieceShape;

namespace {

struct KeyRig {
  ui_testing::UiFixture ui;  // a 1080 x 1920 screen with a canvas and an event system
  RunningRig rig;
  Transform* character = nullptr;
  KeySteering* steering = nullptr;

  KeyRig() {
    rig = RunningRig::Build(ui.w.world(), testing_support::SingleRoute({Shape::Straight, Shape::Straight, Shape::Straight}),
                            10, 0);
    rig.factory->nodeWidth = 4;
    rig.factory->CreateTrack(0);
    ui.w.StepFrame();
    character = &rig.CurrentRunner(ui.w.world())->RunningObject()->transform();
    rig.manager->SetGameState(RunningGameState::Running);
    steering = &ui.w->AddSystem<KeySteering>();
  }
  Input& input() { return ui.w->input; }
  float x() const { return character->localPosition().x; }
  /// Holds a key for `frames` frames, lets go and lets the release land.
  void Hold(int key, int frames) {
    input().InjectKeyDown(key);
    ui.w.StepFrames(frames);
    input().InjectKeyUp(key);
    ui.w.StepFrames(3);
  }
};

TEST(KeySteering, HeldKeysSteerAsADragAndTheCharacterKeepsItsPlace) {
  KeyRig k;
  k.Hold(Input::kLeft, 20);
  // About 19 frames of 9.6 px: 182 px / 1440 x 4 x 1.7 = 0.86 to the left.
  EXPECT_LT(k.x(), -0.6f);
  EXPECT_GT(k.x(), -1.2f);
  EXPECT_FALSE(k.steering->holdsPointer());
  EXPECT_FALSE(k.input().GetMouseButton(0)) << "the drag is let go with the key";
  const float kept = k.x();
  k.ui.w.StepFrames(30);
  EXPECT_FLOAT_EQ(k.x(), kept);

  // D steers right, from where the character is, up to the side.
  k.Hold('d', 150);
  EXPECT_FLOAT_EQ(k.x(), 2.5f);
  // Both keys at once hold still.
  k.input().InjectKeyDown(Input::kLeft);
  k.input().InjectKeyDown(Input::kRight);
  k.ui.w.StepFrames(20);
  EXPECT_FLOAT_EQ(k.x(), 2.5f);
  EXPECT_FALSE(k.steering->holdsPointer());
}

TEST(KeySteering, TheDragNeverStartsOnAButtonAndWaitsForARealPress) {
  KeyRig k;
  int clicks = 0;
  // A button where the first start point would be (the middle, 30% up): the drag starts beside it.
  const Vector2 firstStart{540, 0.3f * 1920};
  Button& button = k.ui.MakeButton("Under", firstStart - k.ui.centre(), {300, 200});
  button.onClick.AddListener([&clicks] { ++clicks; });
  k.input().InjectKeyDown('a');
  k.ui.w.StepFrames(2);
  ASSERT_TRUE(k.steering->holdsPointer());
  EXPECT_FALSE(ui::RectangleContainsScreenPoint(*ui::RectOf(&button.gameObject()), k.steering->pointer()));
  k.ui.w.StepFrames(10);
  k.input().InjectKeyUp('a');
  k.ui.w.StepFrames(3);
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(k.x(), 0.0f);

  // Controls everywhere: no free point, so no drag at all.
  Button& wall = k.ui.MakeButton("Wall", {}, {1080, 1920});
  wall.onClick.AddListener([&clicks] { ++clicks; });
  k.input().InjectKeyDown(Input::kRight);
  k.ui.w.StepFrames(10);
  EXPECT_FALSE(k.steering->holdsPointer());
  k.input().InjectKeyUp(Input::kRight);
  k.ui.w.StepFrames(3);
  EXPECT_EQ(clicks, 0);
  k.ui.w->Destroy(&wall.gameObject());
  k.ui.w.StepFrame();

  // A finger-style press already held: the keys wait for it.
  k.input().InjectPointerDown({100, 100});
  k.ui.w.StepFrame();
  k.input().InjectKeyDown(Input::kRight);
  k.ui.w.StepFrames(5);
  EXPECT_FALSE(k.steering->holdsPointer());
  // Once it lets go the keys take over; losing the focus (everything released) ends their drag.
  k.input().InjectPointerUp({100, 100});
  k.ui.w.StepFrames(3);
  EXPECT_TRUE(k.steering->holdsPointer());
  k.input().ReleaseAll();
  k.ui.w.StepFrames(2);
  EXPECT_FALSE(k.steering->holdsPointer());
  EXPECT_FALSE(k.input().GetMouseButton(0));
}

}  // namespace
