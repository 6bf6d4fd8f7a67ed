// The run camera's views.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/running/demo_camera_controller.h"
#include "tests/game/running/running_rig.h"
#include "tests/support/expect_near.h"

using namespace engine;
using namespace game;
using testing_support::HeadlessWorld;
using testing_support::RunningRig;
using testing_support::SingleRoute;
using Shape = RouteData::PieceShape;

namespace {

// Track geometry is laid out in single precision over tens of units.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) { testing_support::ExpectNear(a, b, tol); }

struct CameraRig {
  HeadlessWorld w;
  RunningRig rig;
  DemoCameraController* controller = nullptr;
  Camera* camera = nullptr;

  explicit CameraRig(std::vector<Shape> route) {
    rig = RunningRig::Build(w.world(), SingleRoute(std::move(route)), 10, 10);
    World::BuildScope scope(w.world());
    GameObject* cam = w->CreateGameObject("Main Camera");
    cam->set_tag("MainCamera");
    camera = cam->AddComponent<Camera>();
    controller = cam->AddComponent<DemoCameraController>();
    controller->manager = rig.manager;
    controller->offset = {0, 4, -6};
    GameObject* home = w->CreateGameObject("CameraHome");
    w->CreateGameObject("Look", &home->transform());
    controller->defaultPosition = home;
  }
};

}  // namespace

TEST(DemoCamera, StaysInTheStartViewUntilTheRunStarts) {
  CameraRig c({Shape::Straight, Shape::Straight});
  c.rig.factory->InitTrackFactory([] { return 0; });
  c.w.StepFrames(3);
  Runner* runner = c.rig.CurrentRunner(c.w.world());
  ASSERT_EQ(c.camera->transform().parent(), &runner->transform()) << "the camera rides on the runner";
  ExpectNear(c.camera->transform().localPosition(), {0, 3.4f, -3.71f});
  ExpectNear(c.camera->transform().eulerAngles(), {23.978f, 0, 0}, 1e-2f);
  Vector3 before = c.camera->transform().position();
  c.w.StepFrames(10);
  EXPECT_EQ(c.camera->transform().position(), before);
}

TEST(DemoCamera, FollowsTheCharacterWithTheOffsetInTheRunnersFrame) {
  CameraRig c({Shape::Right, Shape::Straight, Shape::Straight});
  c.rig.factory->InitTrackFactory([] { return 0; });
  c.w.StepFrame();
  c.rig.manager->SetGameState(RunningGameState::Running);
  Runner* runner = c.rig.CurrentRunner(c.w.world());
  // Run through the curve onto the stretch heading +x.
  c.w.StepUntil([&] { return runner->transform().eulerAngles().y > 89.0f && runner->transform().eulerAngles().y < 91.0f; }, 600);
  c.w.StepFrame();
  Vector3 character = runner->RunningPosition();
  // 4 above and 6 behind along -x.
  ExpectNear(c.camera->transform().position(), character + Vector3{-6, 4, 0}, 0.05f);
}

TEST(DemoCamera, RushAndEndViews) {
  CameraRig c({Shape::Straight, Shape::Straight, Shape::Straight});
  c.rig.factory->InitTrackFactory([] { return 0; });
  c.w.StepFrame();
  c.rig.manager->SetGameState(RunningGameState::Running);
  c.w.StepFrames(5);
  c.controller->isRush = true;
  c.camera->transform().set_localPosition({9, 9, 9});
  c.w.StepFrame();
  ExpectNear(c.camera->transform().localPosition(), {0, 2.925f, -4.35f});
  EXPECT_FLOAT_EQ(c.camera->fieldOfView, 100);
  c.controller->SetEndCamera();
  EXPECT_FLOAT_EQ(c.camera->fieldOfView, 90);
  c.camera->transform().set_localPosition({1, 1, 1});
  c.w.StepFrames(3);
  // No target any more: the rush view is no longer applied.
  ExpectNear(c.camera->transform().localPosition(), {1, 1, 1});
  c.controller->SetCamera();
  ExpectNear(c.camera->transform().localPosition(), {0, 5, -5});
  EXPECT_FLOAT_EQ(c.camera->fieldOfView, 70);
}

// A scene built in one go: the first runner is cloned while the camera is not yet enabled, so the
// runner factory cannot hang it on the runner; the camera joins the runner before its start view.
TEST(DemoCamera, ACameraBuiltWithTheTrackJoinsTheRunnerWhenTheRunStarts) {
  HeadlessWorld w;
  RunningRig rig = RunningRig::Build(w.world(), SingleRoute({Shape::Straight, Shape::Straight}), 10, 10);
  Camera* camera;
  {
    World::BuildScope scope(w.world());
    rig.factory->InitTrackFactory([] { return 0; });  // the runner exists before the camera is enabled
    GameObject* cam = w->CreateGameObject("Main Camera");
    cam->set_tag("MainCamera");
    camera = cam->AddComponent<Camera>();
    cam->AddComponent<DemoCameraController>()->manager = rig.manager;
  }
  w.StepFrame();
  Runner* runner = rig.CurrentRunner(w.world());
  ASSERT_NE(runner, nullptr);
  // The start view is taken from the runner at once.
  EXPECT_EQ(camera->transform().parent(), &runner->transform());
  ExpectNear(camera->transform().localPosition(), {0, 3.4f, -3.71f});
  // A camera moved off the runner meanwhile joins the runner when the run starts.
  camera->transform().SetParent(nullptr, true);
  rig.manager->SetGameState(RunningGameState::Running);
  EXPECT_EQ(camera->transform().parent(), &runner->transform());
}
