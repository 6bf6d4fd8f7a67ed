// Space presses the selected button, else the start button, where a finger could press it.
#include <gtest/gtest.h>

#include "app/desk/key_button_press.h"
#include "game/running/game_start_button.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/running/running_rig.h"

using namespace engine;
using app::desk::KeyButtonPress;
using game::RunningGameState;
using testing_support::RunningRig;
using Shape = game::RouteData::PieceShape;

namespace {

// A run waiting in Ready with its start button on screen. The fixture is declared before the rig
// because the rig is built in its world.
struct StartRig {
  ui_testing::UiFixture ui;
  RunningRig rig;
  Button* start = nullptr;

  StartRig() {
    rig = RunningRig::Build(ui.w.world(), testing_support::SingleRoute({Shape::Straight, Shape::Straight}), 10, 0);
    start = &ui.MakeButton("Start", {0, -400}, {500, 200});
    auto* control = start->gameObject().AddComponent<game::GameStartButton>();
    control->manager = rig.manager;
    // Wired by hand to the real start handler, so a press shows up as a change of the game state.
    start->onClick.AddMember(control, &game::GameStartButton::OnGameStartButtonClicked);
    rig.factory->CreateTrack(0);  // Ready
    ui.w.StepFrame();
    ui.w->AddSystem<KeyButtonPress>();
  }
  // The key goes down in one frame and up in the next, so the system sees both edges.
  void Press(int key = Input::kSpace) {
    ui.w->input.InjectKeyDown(key);
    ui.w.StepFrame();
    ui.w->input.InjectKeyUp(key);
    ui.w.StepFrame();
  }
};

TEST(KeyButtonPress, SpaceStartsTheRunOnlyWhereAFingerCouldPressTheButton) {
  StartRig s;
  ASSERT_EQ(s.rig.manager->GameState(), RunningGameState::Ready);
  // A panel over the start button hides it from the keys too.
  Image& cover = s.ui.Picture("Cover", {0, -400}, {800, 400});
  s.Press();
  EXPECT_EQ(s.rig.manager->GameState(), RunningGameState::Ready);
  // The cover goes before the button is disabled, so each refusal has a single cause.
  s.ui.w->Destroy(&cover.gameObject());
  s.ui.w.StepFrame();
  s.start->set_interactable(false);
  s.Press();
  EXPECT_EQ(s.rig.manager->GameState(), RunningGameState::Ready);
  s.start->set_interactable(true);
  // Return does the same as Space. This press differs from the refused one before it in the key
  // and in the button being interactable again.
  s.Press(Input::kReturn);
  EXPECT_EQ(s.rig.manager->GameState(), RunningGameState::Running);
  EXPECT_FALSE(s.start->gameObject().activeSelf()) << "the start button hides once the run starts";
  // With the start button hidden and nothing selected there is no target left.
  EXPECT_EQ(KeyButtonPress::Target(s.ui.w.world()), nullptr);
}

TEST(KeyButtonPress, TheSelectedButtonComesFirst) {
  StartRig s;
  int presses = 0;
  Button& retry = s.ui.MakeButton("Retry", {0, 400}, {500, 200});
  retry.onClick.AddListener([&presses] { ++presses; });
  s.ui.events->SetSelectedGameObject(&retry.gameObject());
  s.Press();
  EXPECT_EQ(presses, 1);
  // Still Ready: one press goes to one button and does not reach the start button as well.
  EXPECT_EQ(s.rig.manager->GameState(), RunningGameState::Ready);
  // A selected button that cannot be pressed leaves it to the start button.
  retry.set_interactable(false);
  // Retry is still the selected object here, so the fallback depends on whether it can be pressed,
  // not on the selection being empty.
  s.Press();
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(s.rig.manager->GameState(), RunningGameState::Running);
}

}  // namespace
