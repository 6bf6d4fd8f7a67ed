// The track build geometry.
#include <gtest/gtest.h>

#include "game/running/one_way_node.h"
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

// Copies the child pointers in child order, so the tests can index pieces, nodes and objects in
// the order the build created them. The copy is not updated by a later rebuild, so it has to be
// taken again after each CreateTrack.
std::vector<Transform*> Children(const Ref<GameObject>& parent) {
  const auto& children = parent->transform().children();
  return {children.begin(), children.end()};
}

// The template captures the bare pointer, not a copy of the text, so `name` must outlive the
// prefab; the string literals passed here do.
PrefabPtr Marker(const char* name) {
  return MakePrefab(name, [name](World& w, Transform* p) { return w.CreateGameObject(name, p); });
}

}  // namespace

TEST(TrackFactoryTest, TheWorkedExampleLaysPiecesNodesAndObjects) {
  HeadlessWorld w;
  const float P = 10;
  auto db = SingleRoute({Shape::Straight, Shape::Right});
  auto gate = Marker("Gate");
  // `location` counts route pieces from 0 and leaves out the lead-in pieces: with two of those,
  // location 0 is the third piece laid and location 1 the curve after it.
  TrackObjectData::TrackObjectDataElement onStraight, onCurve;
  onStraight.location = 0;
  onStraight.prefab = gate;
  onCurve.location = 1;
  onCurve.prefab = gate;
  db->trackObjectData[0].trackObjects = {onStraight, onCurve};
  RunningRig rig = RunningRig::Build(w.world(), db, P);
  rig.factory->beforeStart = 2;
  rig.factory->afterFinish = 1;
  rig.factory->CreateTrack(0);

  auto pieces = Children(rig.factory->trackParent);
  // Two pieces before the start, two of the route and one after the finish.
  ASSERT_EQ(pieces.size(), 5u);
  ExpectNear(pieces[0]->position(), {0, 0, 0});
  ExpectNear(pieces[1]->position(), {0, 0, P});
  // The curve enters at (0, 0, 3P) and leaves one piece further on and one to the right, so the
  // piece behind it starts at (P, 0, 4P), turned by 90 degrees.
  ExpectNear(pieces[4]->position(), {P, 0, 4 * P});
  ExpectNear(pieces[4]->eulerAngles(), {0, 90, 0}, 1e-2f);

  auto nodes = Children(rig.factory->nodeParent);
  // One node at the start, one at the end of the straight and three on the curve; the pieces
  // before and after the route get none.
  ASSERT_EQ(nodes.size(), 5u);
  ExpectNear(nodes[0]->position(), {0, 0, 2 * P});
  ExpectNear(nodes[1]->position(), {0, 0, 3 * P});
  // The curve is a quarter circle of radius P about (P, 0, 3P). At 30 degrees x is P(1 - cos 30) =
  // 0.134P and z is 3P + P sin 30 = 3.5P.
  ExpectNear(nodes[2]->position(), {0.13397461f * P, 0, 3.5f * P});
  ExpectNear(nodes[2]->eulerAngles(), {0, 30, 0}, 1e-2f);
  ExpectNear(nodes[3]->position(), {0.5f * P, 0, 3.8660254f * P});
  ExpectNear(nodes[3]->eulerAngles(), {0, 60, 0}, 1e-2f);
  ExpectNear(nodes[4]->position(), {P, 0, 4 * P});
  ExpectNear(nodes[4]->eulerAngles(), {0, 90, 0}, 1e-2f);
  EXPECT_FLOAT_EQ(nodes[0]->gameObject().GetComponent<OneWayNode>()->Width(), 4);

  auto objects = Children(rig.factory->trackObjectParent);
  ASSERT_EQ(objects.size(), 2u);
  ExpectNear(objects[0]->position(), {0, 0, 2.5f * P});
  // An object on a curve sits halfway along the chord between the 30 and 60 degree nodes, x =
  // (0.134 + 0.5) / 2 = 0.317P, not on the arc itself, where x would be 0.293P.
  ExpectNear(objects[1]->position(), {0.3169873f * P, 0, 3.6830127f * P});
  ExpectNear(objects[1]->eulerAngles(), {0, 45, 0}, 1e-2f);

  // No frame has been stepped, so CreateTrack reaches Ready before it returns.
  EXPECT_EQ(rig.manager->GameState(), RunningGameState::Ready);
  EXPECT_EQ(rig.path->Nodes().size(), 5u);
}

TEST(TrackFactoryTest, RouteShapes) {
  const float P = 10;
  {
    HeadlessWorld w;
    RunningRig rig = RunningRig::Build(w.world(), SingleRoute({Shape::Straight}), P);
    rig.factory->CreateTrack(0);
    auto nodes = Children(rig.factory->nodeParent);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_NEAR(Vector3::Distance(nodes[0]->position(), nodes[1]->position()), P, 1e-4);
  }
  {
    HeadlessWorld w;
    RunningRig rig = RunningRig::Build(w.world(), SingleRoute({Shape::Right, Shape::Right}), P);
    rig.factory->CreateTrack(0);
    auto nodes = Children(rig.factory->nodeParent);
    // The start node plus three for each curve, which makes nodes[3] the joint between the two.
    ASSERT_EQ(nodes.size(), 7u);
    // The second curve starts at (P, 0, P) from the first one's entry, heading +x.
    ExpectNear(nodes[3]->position() - nodes[0]->position(), {P, 0, P});
    ExpectNear(nodes[3]->forward(), {1, 0, 0});
    ExpectNear(nodes[6]->forward(), {0, 0, -1});
  }
  {
    HeadlessWorld w;
    RunningRig rig = RunningRig::Build(w.world(), SingleRoute({Shape::Left}), P);
    rig.factory->CreateTrack(0);
    auto pieces = Children(rig.factory->trackParent);
    ASSERT_EQ(pieces.size(), 3u);
    // A left curve is the right one mirrored in x, so its nodes must lie on the negative side and
    // the exit must face -x.
    EXPECT_FLOAT_EQ(pieces[1]->localScale().x, -1.0f);
    auto nodes = Children(rig.factory->nodeParent);
    EXPECT_LT(nodes[1]->position().x, 0);
    EXPECT_LT(nodes[2]->position().x, 0);
    ExpectNear(nodes[3]->forward(), {-1, 0, 0});
  }
}

TEST(TrackFactoryTest, ObjectLanesAndOffsets) {
  HeadlessWorld w;
  const float P = 10;
  auto db = SingleRoute({Shape::Right, Shape::Right});
  auto gem = Marker("Gem");
  TrackObjectData::TrackObjectDataElement right, lifted, pushed;
  right.location = 0;
  right.position = TrackObjectData::ObjectPosition::Right;
  right.prefab = gem;
  lifted.location = 1;  // on a stretch heading +x
  lifted.prefab = gem;
  lifted.offsetPosition = {0, 1, 0};
  pushed.location = 1;
  pushed.prefab = gem;
  pushed.offsetPosition = {0, 0, 1};
  pushed.offsetRotation = {0, 10, 0};
  pushed.offsetScale = 2;
  db->trackObjectData[0].trackObjects = {right, lifted, pushed};
  RunningRig rig = RunningRig::Build(w.world(), db, P);
  rig.factory->CreateTrack(0);
  auto objects = Children(rig.factory->trackObjectParent);
  ASSERT_EQ(objects.size(), 3u);
  // After its 45 degree turn, "Right" moves it 0.25 P along its own right axis.
  Vector3 curveMid = Vector3{0, 0, P} + (TrackFactory::RightCurvePoint1 + TrackFactory::RightCurvePoint2) * 0.5f * P;
  Vector3 rightAxis = Quaternion::Euler(0, 45, 0) * Vector3::right();
  // With P = 10 the middle is about (3.17, 0, 16.83) and the lane shift (1.77, 0, -1.77), giving
  // (4.94, 0, 15.06).
  ExpectNear(objects[0]->position(), curveMid + rightAxis * (0.25f * P));
  // Both objects share one base point, which cancels out. What is left shows that offsets are
  // added along the world axes: turned with the object, the z offset would also show up in x.
  ExpectNear(objects[1]->position() - objects[2]->position(), {0, 1, -1});
  // 90 from the first curve, 45 for the middle of the second and 10 from the element's own offset.
  ExpectNear(objects[2]->eulerAngles(), {0, 90 + 45 + 10, 0}, 1e-2f);
  EXPECT_FLOAT_EQ(objects[2]->localScale().y, 2);
}

TEST(TrackFactoryTest, ARebuildReplacesTheTrackAndEveryReadyCreatesARunner) {
  HeadlessWorld w;
  RunningRig rig = RunningRig::Build(w.world(), SingleRoute({Shape::Straight, Shape::Right}));
  rig.factory->CreateTrack(0);
  w.StepFrame();
  rig.factory->CreateTrack(0);
  w.StepFrame();
  // 1 + 1 + 3 nodes, and below 1 + 2 + 1 pieces: the counts of a single build, where leftovers of
  // the first would double them.
  EXPECT_EQ(rig.factory->nodeParent->transform().childCount(), 5);
  EXPECT_EQ(rig.factory->trackParent->transform().childCount(), 4);
  EXPECT_EQ(w->FindObjectsOfType<Runner>().size(), 2u) << "one per Ready, as the runner factory was asked twice";
}
