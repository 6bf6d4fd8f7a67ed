// The stage manager's single-instance rule, seen from the track it has built.
#include <gtest/gtest.h>

#include "tests/game/stage/screen_rig.h"

using namespace engine;
using namespace game;
using stage_testing::LoadStageScene;
using stage_testing::StageSceneOptions;
using testing_support::HeadlessWorld;

TEST(GameManagerInstance, ASecondManagerLeavesTheTrackToTheFirst) {
  HeadlessWorld w;
  // Stage 0 is two pieces long, stage 1 five: the node count tells which stage was built.
  auto db = testing_support::SingleRoute({RouteData::PieceShape::Straight, RouteData::PieceShape::Straight});
  db->routeData.push_back({std::vector<RouteData::PieceShape>(5, RouteData::PieceShape::Straight)});
  testing_support::RunningRig rig;
  StageSceneOptions options;
  options.stage = 1;
  options.extra = [&](World& world, GameManager& gm, UIManager&) {
    rig = testing_support::RunningRig::Build(world, db);
    gm.trackFactory = rig.factory;
    auto* second = world.CreateGameObject("SecondGameManager")->AddComponent<GameManager>();
    second->trackFactory = rig.factory;  // design value: stage 0
  };
  LoadStageScene(w, options);
  auto nodes = [&] { return rig.path->nodeParent->transform().childCount(); };
  ASSERT_EQ(GameManager::Instance()->StageNum, 1);
  EXPECT_EQ(w->Find("SecondGameManager"), nullptr);
  EXPECT_EQ(nodes(), 6);
  // A restart rebuilds the stage the live manager is on.
  rig.manager->SetGameState(RunningGameState::Running);
  rig.manager->SetGameState(RunningGameState::Finished);
  w.StepFrames(2);
  EXPECT_EQ(rig.manager->GameState(), RunningGameState::Ready);
  EXPECT_EQ(nodes(), 6);
}
