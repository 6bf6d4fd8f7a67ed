// The per-frame input snapshot and its injection.
#include <gtest/gtest.h>

#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// Checks that input injected between frames appears as a steady per-frame snapshot of mouse,
// touches and keys. The tests inject events, step a frame, then read the state that frame saw.
// PointerLog instead reads it from inside Update, as game code would, and keeps what it saw in
// order.
struct PointerLog : Behaviour {
  std::vector<std::string> events;
  void Update() override {
    Input& in = world().input;
    if (in.GetMouseButtonDown(0)) events.push_back("down");
    if (in.GetMouseButton(0)) events.push_back("held");
    if (in.GetMouseButtonUp(0)) events.push_back("up");
    if (in.touchCount() > 1) events.push_back("touches " + std::to_string(in.touchCount()));
  }
};

}  // namespace

TEST(Input, AClickIsDownForOneFrameThenUp) {
  HeadlessWorld w;
  auto* log = w->CreateGameObject("log")->AddComponent<PointerLog>();
  w.StepFrame();
  w.Click({100, 200});
  w.StepFrame();
  // A single "held" means only one Update saw the button pressed; a longer press would log it
  // again in each further frame.
  EXPECT_EQ(log->events, (std::vector<std::string>{"down", "held", "up"}));
  EXPECT_EQ(w->input.mousePosition(), (Vector2{100, 200}));
}

TEST(Input, TouchesCarryPhasesAndDeltasAndDriveTheMouse) {
  HeadlessWorld w;
  Input& in = w->input;
  in.InjectTouchBegan(0, {10, 10});
  w.StepFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  in.InjectTouchMoved(0, {15, 30});
  in.InjectTouchBegan(1, {200, 200});
  w.StepFrame();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  // The delta is the move since the previous frame: (15 - 10, 30 - 10) = (5, 20). With nothing
  // injected before the next frame it falls back to zero and the phase becomes Stationary.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{5, 20}));
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
  // The mouse stays with finger 0, although finger 1 began later, at (200, 200).
  EXPECT_EQ(in.mousePosition(), (Vector2{15, 30}));
  w.StepFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{0, 0}));
  in.InjectTouchEnded(0, {15, 30});
  w.StepFrame();
  // An ended touch stays in the list for the frame that reports Ended and is dropped in the next.
  // Finger 1 then moves down to index 0, so GetTouch takes a position in the list, not a finger
  // id.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  w.StepFrame();
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 1);
  EXPECT_FALSE(in.GetMouseButton(0)) << "the second finger does not take over the mouse";
  // An index past the end is reported in the log with the index and the count, and the test
  // carries on.
  in.GetTouch(5);
  EXPECT_TRUE(w.log().ContainsFragment("touch 5 of 1"));
}

TEST(Input, ATapBetweenTwoFramesIsStillSeenForAFrame) {
  HeadlessWorld w;
  Input& in = w->input;
  in.InjectTouchBegan(3, {1, 1});
  // Both events arrive before any frame has run. The end is held back a frame, so the phases read
  // Began, then Ended, then no touch.
  in.InjectTouchEnded(3, {1, 1});
  w.StepFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  w.StepFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  w.StepFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, KeysAreDownForOneFrame) {
  HeadlessWorld w;
  w->input.InjectKeyDown(Input::kSpace);
  w.StepFrame();
  EXPECT_TRUE(w->input.GetKeyDown(Input::kSpace));
  w.StepFrame();
  EXPECT_FALSE(w->input.GetKeyDown(Input::kSpace));
  // No release was injected, so the key still counts as held after its down frame has passed.
  EXPECT_TRUE(w->input.GetKey(Input::kSpace));
  w->input.ReleaseAll();
  w.StepFrame();
  EXPECT_FALSE(w->input.GetKey(Input::kSpace));
}
