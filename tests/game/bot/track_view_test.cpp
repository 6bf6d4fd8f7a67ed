// The bots' kept view of the road: it follows every rebuild of the track, the moves, hides and
// removals of its objects within a build, and never reads an object that is gone.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/bot/lane_choice.h"
#include "game/bot/track_view.h"
#include "tests/game/running/running_rig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::World;
using game::TrackObjectData;
using Position = TrackObjectData::ObjectPosition;

// A box the bot wants, one lane left or right of the middle on the second route piece: stage 0 has
// it on the left, stage 1 on the right.
std::shared_ptr<game::TrackDatabase> TwoStages() {
  auto db = testing_support::SingleRoute({game::RouteData::PieceShape::Straight, game::RouteData::PieceShape::Straight,
                                          game::RouteData::PieceShape::Straight});
  db->routeData.push_back(db->routeData[0]);
  db->trackBasicType.push_back(true);
  auto good = engine::MakePrefab("Good", [](World& w, engine::Transform* parent) {
    GameObject* go = w.CreateGameObject("Good", parent);
    go->AddComponent<engine::BoxCollider>();
    return go;
  });
  db->trackObjectData.assign(2, {});
  for (int stage = 0; stage < 2; ++stage) {
    TrackObjectData::TrackObjectDataElement e;
    e.location = 1;
    e.position = stage == 0 ? Position::MiddleLeft : Position::MiddleRight;
    e.prefab = good;
    db->trackObjectData[static_cast<std::size_t>(stage)].trackObjects.push_back(e);
  }
  return db;
}

struct TrackViewTest : ::testing::Test {
  testing_support::HeadlessWorld w;
  testing_support::RunningRig rig = testing_support::RunningRig::Build(w.world(), TwoStages());
  // Where the bot stands: the start of the first route piece, facing down the road.
  GameObject* eye = w->CreateGameObject("Eye");
  game::TrackView view;

  void SetUp() override { eye->transform().set_position({0, 0, 10}); }
  float Lane() {
    view.Follow(rig.factory);
    return game::BestLane(view, eye->transform(), 0, 24, [](GameObject& go, float) { return go.name() == "Good" ? 10.0f : 0.0f; });
  }
  GameObject* Good() { return w->Find("Good"); }
};

TEST_F(TrackViewTest, FollowsEveryRebuildOfTheTrack) {
  rig.factory->CreateTrack(0);
  w.StepFrame();
  EXPECT_LT(Lane(), 0) << "stage 0 has its box on the left";
  EXPECT_EQ(view.size(), 1u);
  // The new build in the same frame: the old box is dying but not yet gone.
  rig.factory->CreateTrack(1);
  EXPECT_GT(Lane(), 0) << "the view still steers by the old build";
  w.StepFrame();
  EXPECT_GT(Lane(), 0);
  EXPECT_EQ(view.size(), 1u);
  rig.factory->CreateTrack(0);
  w.StepFrame();
  EXPECT_LT(Lane(), 0);
}

TEST_F(TrackViewTest, SeesItsObjectsMoveHideAndGoWithinABuild) {
  rig.factory->CreateTrack(0);
  w.StepFrame();
  ASSERT_LT(Lane(), 0);
  GameObject* good = Good();
  // Moved across the road (itself, then with its parent), out of sight, hidden, disabled, gone.
  good->transform().set_position(good->transform().position() + Vector3{2, 0, 0});
  EXPECT_GT(Lane(), 0);
  engine::Transform& objects = rig.factory->trackObjectParent->transform();
  objects.set_position({-4, 0, 0});
  EXPECT_LT(Lane(), 0) << "a move of the parent moves the box too";
  objects.set_position({0, 0, 0});
  good->transform().set_position(good->transform().position() + Vector3{0, 0, 100});
  EXPECT_EQ(Lane(), 0) << "out of sight, nothing pulls";
  good->transform().set_position({-1, 0, 25});
  ASSERT_LT(Lane(), 0);
  good->SetActive(false);
  EXPECT_EQ(Lane(), 0);
  good->SetActive(true);
  ASSERT_LT(Lane(), 0);
  good->GetComponent<engine::BoxCollider>()->set_enabled(false);
  EXPECT_EQ(Lane(), 0);
  good->GetComponent<engine::BoxCollider>()->set_enabled(true);
  w->Destroy(good);
  EXPECT_EQ(Lane(), 0) << "a box marked for destruction is no longer there";
  w.StepFrame();
  EXPECT_EQ(Lane(), 0);
}

TEST_F(TrackViewTest, AViewThatOutlivesItsTrackOrIsDroppedFirstIsSafe) {
  rig.factory->CreateTrack(0);
  w.StepFrame();
  ASSERT_LT(Lane(), 0);
  {
    // A view dropped while its track stands leaves no watch behind on the objects.
    game::TrackView brief;
    brief.Follow(rig.factory);
  }
  Good()->transform().set_position({1, 0, 25});
  EXPECT_GT(Lane(), 0);
  w->Destroy(rig.track);
  w.StepFrame();
  view.Follow(nullptr);
  EXPECT_FALSE(view.hasTrack());
  EXPECT_EQ(view.size(), 0u);
}

}  // namespace
