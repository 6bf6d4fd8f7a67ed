/*
 * Builds a stage by moving a cursor, position p and heading h, along the route and placing pieces,
 * nodes and objects where it stands. InitTrackFactory has to run first, since it supplies the
 * stage number, the path and the state machine that CreateTrack works with. After that, entering
 * Initialize triggers a rebuild, which clears the children of the three parent objects and ends by
 * declaring Ready.
 */
#include "game/running/track_factory.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/render/mesh_renderer.h"
#include "game/running/one_way_node.h"
#include "game/running/runner_factory.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

void TrackFactory::InitTrackFactory(std::function<int()> currentStage) {
  currentStage_ = std::move(currentStage);
  auto* manager = GetComponent<IRunningManager<RunningGameState>>();
  if (manager && !subscribed_) {
    manager->OnStateChanged().AddMember(this, &TrackFactory::OnStateChanged);
    subscribed_ = true;
  }
  _manager = manager;
  _track = GetComponent<OneWayTrack>();
  // If the run is already in Initialize, that event was raised before the subscription above, so
  // the build is started here. It comes last because CreateTrack uses _track and _manager.
  if (manager && manager->GameState() == RunningGameState::Initialize) CreateTrack(currentStage_ ? currentStage_() : 0);
}

void TrackFactory::OnStateChanged(RunningGameState state) {
  // With a database present, the build itself sets Ready, so the Ready event is raised nested
  // inside the Initialize one.
  if (state == RunningGameState::Initialize) CreateTrack(currentStage_ ? currentStage_() : 0);
}

void TrackFactory::OnDestroy() {
  if (auto* m = _manager.get(); m && subscribed_) m->OnStateChanged().RemoveMember(this, &TrackFactory::OnStateChanged);
}

bool TrackFactory::GetTrackBasicType(int lv) const { return trackDatabase ? trackDatabase->TrackBasicType(lv) : true; }

engine::GameObject* TrackFactory::CreateNode(Vector3 position, Quaternion rotation, engine::GameObject* parent) {
  engine::GameObject* node = world().CreateGameObject("Node");
  node->transform().SetPositionAndRotation(position, rotation);
  if (parent) node->transform().SetParent(&parent->transform(), true);
  node->AddComponent<OneWayNode>()->SetWidth(nodeWidth);
  return node;
}

// Returns null when the template yields no object. CreateTrack then skips that piece or object but
// still lays the nodes, so the runner's path stays whole.
engine::GameObject* TrackFactory::CreateObjectAndSetParent(const engine::PrefabPtr& prefab, Vector3 position,
                                                           Quaternion rotation, engine::GameObject* parent) {
  engine::Transform* parentTransform = parent ? &parent->transform() : nullptr;
  engine::GameObject* obj = world().Instantiate(prefab, parentTransform);
  if (!obj) return nullptr;
  obj->transform().SetPositionAndRotation(position, rotation);
  obj->transform().SetParent(parentTransform, true);
  return obj;
}

// Children are collected before the first Destroy, so no child list is walked while its objects
// are being destroyed. The parents stay for the next build.
void TrackFactory::DestroyAllTrackObjects() {
  std::vector<engine::GameObject*> children;
  for (auto& parentRef : {trackParent, nodeParent, trackObjectParent}) {
    engine::GameObject* parent = parentRef.get();
    if (!parent) continue;
    for (engine::Transform* child : parent->transform().children()) children.push_back(&child->gameObject());
  }
  // In the order they were made (ids are handed out lowest first, so a track's ids follow its
  // build, where each piece's node, piece and objects come together): the free then walks the
  // track's memory front to back once, instead of once each for the pieces, nodes and objects.
  std::sort(children.begin(), children.end(),
            [](const engine::GameObject* a, const engine::GameObject* b) { return a->id().index < b->id().index; });
  for (engine::GameObject* child : children) world().Destroy(child);
}

void TrackFactory::PlacePiece(const engine::PrefabPtr& prefab, Vector3 p, Quaternion h) {
  CreateObjectAndSetParent(prefab, p, h, trackParent.get());
}

// Materials repeat along the route: with 3 of them, piece 4 gets material 1. Only renderers on the
// piece's direct children change.
void TrackFactory::ApplySurface(engine::GameObject& piece, std::size_t pieceIndex) {
  if (materials.empty()) return;
  const engine::MaterialPtr& material = materials[pieceIndex % materials.size()];
  for (engine::Transform* child : piece.transform().children())
    if (auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>()) renderer->set_sharedMaterial(material);
}

void TrackFactory::CreateTrack(int stage) {
  ++builds_;
  DestroyAllTrackObjects();
  // By now the old track is gone and the build counted; returning here leaves the run short of
  // Ready.
  if (!trackDatabase) {
    engine::Debug::LogError("TrackFactory: no track database");
    return;
  }
  const TrackData data = trackDatabase->GetTrackData(stage);
  const float P = pieceSize;
  Vector3 p{0, 0, 0};
  Quaternion h = Quaternion::identity();

  // Run-in pieces get no nodes. With 2 pieces of size 10 the route, and so the first node, starts
  // at z = 20.
  for (int i = 0; i < beforeStart; ++i) {
    PlacePiece(straightPiece, p, h);
    p += Vector3{0, 0, 1} * P;
  }

  const auto& route = data.routeData.route;
  // Each piece's objects, in list order: one pass over the list instead of one per piece keeps a
  // long route's build linear. Elements whose location is not a route index are never placed.
  std::vector<std::vector<const TrackObjectData::TrackObjectDataElement*>> objectsAt(route.size());
  // The stored pointers refer into the local copy `data`, whose object list must not change until
  // the build is done.
  for (const auto& element : data.trackObjectData.trackObjects)
    if (element.location >= 0 && static_cast<std::size_t>(element.location) < route.size())
      objectsAt[static_cast<std::size_t>(element.location)].push_back(&element);
  for (std::size_t i = 0; i < route.size(); ++i) {
    const RouteData::PieceShape s = route[i];
    CreateNode(p, h, nodeParent.get());
    const bool straight = s == RouteData::PieceShape::Straight;
    engine::GameObject* piece = CreateObjectAndSetParent(straight ? straightPiece : curvedPiece, p, h, trackParent.get());
    if (s == RouteData::PieceShape::Right) {
      CreateNode(p + (h * RightCurvePoint1) * P, Yawed(h, 30), nodeParent.get());
      CreateNode(p + (h * RightCurvePoint2) * P, Yawed(h, 60), nodeParent.get());
    } else if (s == RouteData::PieceShape::Left) {
      // The curved template bends right; negating x mirrors it for a left turn. Track objects hang
      // under another parent, so they are not mirrored.
      if (piece) {
        Vector3 scale = piece->transform().localScale();
        piece->transform().set_localScale({-scale.x, scale.y, scale.z});
      }
      CreateNode(p + (h * LeftCurvePoint1) * P, Yawed(h, -30), nodeParent.get());
      CreateNode(p + (h * LeftCurvePoint2) * P, Yawed(h, -60), nodeParent.get());
    }
    if (piece) ApplySurface(*piece, i);

    for (const TrackObjectData::TrackObjectDataElement* e : objectsAt[i]) {
      const auto& element = *e;
      engine::GameObject* obj = CreateObjectAndSetParent(element.prefab, p, h, trackObjectParent.get());
      if (!obj) continue;
      engine::Transform& t = obj->transform();
      if (straight) {
        t.set_position(t.position() + (h * Vector3{0, 0, 1}) * (0.5f * P));
      } else {
        const bool right = s == RouteData::PieceShape::Right;
        // Midpoint of the two inner nodes, (0.317, 0, 0.683) for a right curve, which lies
        // slightly inside the arc.
        const Vector3 mid = right ? (RightCurvePoint1 + RightCurvePoint2) * 0.5f : (LeftCurvePoint1 + LeftCurvePoint2) * 0.5f;
        t.set_position(t.position() + (h * mid) * P);
        t.set_rotation(Yawed(t.rotation(), right ? 45.0f : -45.0f));
      }
      // Across: along the object's own right axis after its turn (a negative shift goes left).
      t.set_position(t.position() + t.right() * (TrackObjectData::LaneShift(element.position) * P));
      t.set_position(t.position() + element.offsetPosition);
      // Turned only after the lane shift; doing it earlier would swing t.right() and shift the
      // object along another axis.
      t.set_rotation(t.rotation() * Quaternion::Euler(element.offsetRotation));
      t.set_localScale(t.localScale() * element.offsetScale);
    }

    // A curve advances one piece size along the old heading and one along the new. With size 10, a
    // right curve entered at (0, 0, 20) facing +z exits at (10, 0, 30) facing +x.
    p += (h * Vector3{0, 0, 1}) * P;
    if (s == RouteData::PieceShape::Right) {
      h = Yawed(h, 90);
      p += (h * Vector3{0, 0, 1}) * P;
    } else if (s == RouteData::PieceShape::Left) {
      h = Yawed(h, -90);
      p += (h * Vector3{0, 0, 1}) * P;
    }
  }

  // Each piece only makes nodes at its entry and inside its curve, so the last exit needs this
  // one. It ends the chain; the run-out pieces add none.
  CreateNode(p, h, nodeParent.get());
  for (int i = 0; i < afterFinish; ++i) {
    PlacePiece(straightPiece, p, h);
    p += (h * Vector3{0, 0, 1}) * P;
  }

  if (OneWayTrack* track = _track.get()) track->Init();
  // Must precede Ready: the runner factory subscribes here and would otherwise miss the first
  // Ready, which is its cue to clone the runner. The path is linked before that, as the clone is
  // placed at its start node.
  if (auto* factory = GetComponent<RunnerFactory>()) factory->InitRunnerFactory();
  if (auto* m = _manager.get()) m->SetGameState(RunningGameState::Ready);
}

}  // namespace game
