// The runner's trigger contacts reach the track objects it runs into.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/running/i_track_object.h"
#include "game/running/runner_collision_detector.h"
#include "tests/game/running/running_rig.h"

using namespace engine;
using namespace game;
using testing_support::HeadlessWorld;
using testing_support::RunningRig;
using testing_support::SingleRoute;
using Shape = RouteData::PieceShape;

namespace {

// Records how often it was hit and the name of the object it was handed. It does not remove itself
// on a hit, so a repeated hit would show up in the count.
struct Coin : Behaviour, ITrackObject {
  int hits = 0;
  std::string hitBy;
  void Initialize() override { hits = 0; }
  void OnHitWithRunner(GameObject& runner) override {
    ++hits;
    hitBy = runner.name();
  }
  void OnHitWithProjectile(IProjectile&) override {}
};

PrefabPtr CoinPrefab() {
  return MakePrefab("Coin", [](World& w, Transform* parent) {
    GameObject* coin = w.CreateGameObject("Coin", parent);
    coin->AddComponent<BoxCollider>()->set_isTrigger(true);
    coin->AddComponent<Coin>();
    return coin;
  });
}

}  // namespace

TEST(RunnerCollision, TrackObjectsInTheRunnersPathAreHitOnceWithTheRunnersRoot) {
  HeadlessWorld w;
  auto db = SingleRoute({Shape::Straight, Shape::Straight});
  TrackObjectData::TrackObjectDataElement inLane, offLane;
  inLane.location = 0;
  inLane.prefab = CoinPrefab();
  offLane.location = 1;
  offLane.position = TrackObjectData::ObjectPosition::Right;  // 2.5 to the side: out of the runner's way
  // Both elements share one template, and each placement builds its own Coin with its own count.
  offLane.prefab = inLane.prefab;
  db->trackObjectData[0].trackObjects = {inLane, offLane};
  RunningRig rig = RunningRig::Build(w.world(), db, 10, 10);
  // The character carries a trigger and the runner's kinematic body.
  auto runnerTemplate = rig.runnerFactory->runnerPrefab;
  // Wraps the rig's runner template instead of rewriting it. The old template is captured by
  // value, which keeps it alive after the field is overwritten. GetChild(0) relies on the
  // character being the root's first child. The swap has to come before InitTrackFactory, because
  // the runner is built along with the track.
  rig.runnerFactory->runnerPrefab = MakePrefab("Runner", [runnerTemplate](World& world, Transform* parent) {
    GameObject* root = runnerTemplate->Build(world, parent);
    GameObject& character = root->transform().GetChild(0)->gameObject();
    character.AddComponent<BoxCollider>()->set_isTrigger(true);
    character.AddComponent<Rigidbody>()->set_isKinematic(true);
    character.AddComponent<RunnerCollisionDetector>();
    return root;
  });
  rig.factory->InitTrackFactory([] { return 0; });
  w.StepFrame();
  rig.manager->SetGameState(RunningGameState::Running);
  auto coins = w->FindObjectsOfType<Coin>();
  ASSERT_EQ(coins.size(), 2u);
  // The test takes the first coin found to be the one in the lane, matching the order of the
  // object list. Refs let the check below notice a coin that has been destroyed.
  Ref<Coin> first(coins[0]), second(coins[1]);
  // At speed 10 this covers about 12 of the route's 20 units.
  w.StepSeconds(1.2);  // past both coins, before the end of the track
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->hits, 1);
  // The detector sits on the child named Character, so the name Runner shows that the root is what
  // gets passed on.
  EXPECT_EQ(first->hitBy, "Runner");
  EXPECT_EQ(second->hits, 0);
}
