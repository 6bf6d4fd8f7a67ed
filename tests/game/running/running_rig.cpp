/*
 * Assembles the small track that the running tests share. Build puts the state machine, path,
 * track factory and runner factory on one object and wires them together, but makes no track yet,
 * so a test can still swap a template or change the node width. The test then calls CreateTrack or
 * InitTrackFactory, which builds the pieces and the runner, and CurrentRunner finds that runner.
 * SingleRoute supplies the database that Build needs. The rig holds raw pointers into the world
 * and is usable only while that world lives.
 */
#include "tests/game/running/running_rig.h"

namespace testing_support {

using namespace engine;
using namespace game;

RunningRig RunningRig::Build(World& world, std::shared_ptr<TrackDatabase> db, float pieceSize, float speed) {
  RunningRig rig;
  // A named local, so the scope stays open until Build returns and spans every component added and
  // every field set below.
  World::BuildScope scope(world);
  rig.track = world.CreateGameObject("Track");
  GameObject* pieces = world.CreateGameObject("Pieces", &rig.track->transform());
  GameObject* nodes = world.CreateGameObject("Nodes", &rig.track->transform());
  GameObject* objects = world.CreateGameObject("Objects", &rig.track->transform());
  rig.path = rig.track->AddComponent<OneWayTrack>();
  rig.path->nodeParent = nodes;
  rig.path->trackObjectParent = objects;
  rig.manager = rig.track->AddComponent<RunningManager>();
  rig.factory = rig.track->AddComponent<TrackFactory>();
  rig.factory->trackDatabase = std::move(db);
  rig.factory->trackParent = pieces;
  // The factory must get the same node and object parents as the path above, so that both work on
  // the same children.
  rig.factory->nodeParent = nodes;
  rig.factory->trackObjectParent = objects;
  rig.factory->pieceSize = pieceSize;
  rig.factory->beforeStart = 1;
  rig.factory->afterFinish = 1;
  rig.factory->nodeWidth = 4;
  rig.factory->straightPiece = MakePrefab("Straight", [](World& w, Transform* parent) {
    GameObject* piece = w.CreateGameObject("StraightPiece", parent);
    w.CreateGameObject("Surface", &piece->transform());
    return piece;
  });
  rig.factory->curvedPiece = MakePrefab("Curve", [](World& w, Transform* parent) {
    GameObject* piece = w.CreateGameObject("CurvePiece", parent);
    w.CreateGameObject("Surface", &piece->transform());
    return piece;
  });
  rig.factory->_manager = rig.manager;
  rig.factory->_track = rig.path;
  rig.runnerFactory = rig.track->AddComponent<RunnerFactory>();
  // The speed is captured by value because the template runs only when a runner is created, after
  // Build has returned.
  rig.runnerFactory->runnerPrefab = MakePrefab("Runner", [speed](World& w, Transform* parent) {
    GameObject* root = w.CreateGameObject("Runner", parent);
    auto* runner = root->AddComponent<Runner>();
    runner->speed = speed;
    root->AddComponent<HorizontalMovement>();
    GameObject* character = w.CreateGameObject("Character", &root->transform());
    character->set_tag("Player");
    character->AddComponent<Player>();
    // Links the two levels: the root travels along the nodes, while steering shifts this child
    // sideways in the root's local space.
    runner->runningObject = character;
    return root;
  });
  return rig;
}

Runner* RunningRig::CurrentRunner(World& world) const {
  // During a restart the old runner can still be found while its destruction is pending, so it is
  // passed over. With no live runner the result is null.
  for (Runner* r : world.FindObjectsOfType<Runner>())
    if (!r->gameObject().destroyPending()) return r;
  return nullptr;
}

std::shared_ptr<TrackDatabase> SingleRoute(std::vector<RouteData::PieceShape> shapes) {
  auto db = std::make_shared<TrackDatabase>();
  // One entry goes into each list, so 0 is the index that tests pass to CreateTrack. The object
  // list starts empty, and a test may fill it before the track is built.
  db->routeData.push_back({std::move(shapes)});
  db->trackObjectData.push_back({});
  db->trackBasicType.push_back(true);
  return db;
}

}  // namespace testing_support
