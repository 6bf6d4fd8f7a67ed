#include "game/running/one_way_track.h"

namespace game {

const std::vector<TrackNodeRef>& OneWayTrack::Nodes() {
  if (!_nodesBuilt) Init();
  return _nodes;
}

ITrackNode* OneWayTrack::GetStartNode() const {
  // Read live from the scene graph, so a new first child counts at once. Children that a rebuild
  // has already marked for destruction (they go at the end of the phase) are not the track any more.
  engine::GameObject* parent = nodeParent.get();
  if (!parent) return nullptr;
  for (engine::Transform* child : parent->transform().children()) {
    if (child->gameObject().destroyPending()) continue;
    return child->gameObject().GetComponent<ITrackNode>();
  }
  return nullptr;
}

ITrackNode* OneWayTrack::GetEndNode() const { return _nodes.empty() ? nullptr : _nodes.back().get(); }

ITrackNode* OneWayTrack::GetNextNode(const ITrackNode* node) const {
  if (!node || node->NextNodes().empty()) return nullptr;
  return node->NextNodes().front().get();
}

void OneWayTrack::Init() {
  std::vector<TrackNodeRef> list;
  if (engine::GameObject* parent = nodeParent.get()) {
    for (engine::Transform* child : parent->transform().children()) {
      // Nodes being destroyed by a rebuild are no longer part of the track.
      if (child->gameObject().destroyPending()) continue;
      if (auto* node = child->gameObject().GetComponent<ITrackNode>()) list.emplace_back(node);
    }
  }
  for (std::size_t i = 0; i + 1 < list.size(); ++i) list[i]->ConnectNextNode(list[i + 1].get());
  _nodes = std::move(list);
  _nodesBuilt = true;
}

void OneWayTrack::Start() {
  if (auto* m = GetComponent<IRunningManager<RunningGameState>>()) {
    _manager = m;
    m->OnStateChanged().AddMember(this, &OneWayTrack::OnStateChanged);
  }
  Init();
  _trackObjects.clear();
  if (engine::GameObject* parent = trackObjectParent.get())
    for (auto* obj : parent->GetComponentsInChildren<ITrackObject>(true)) _trackObjects.emplace_back(obj);
}

void OneWayTrack::OnDestroy() {
  if (auto* m = _manager.get()) m->OnStateChanged().RemoveMember(this, &OneWayTrack::OnStateChanged);
}

void OneWayTrack::OnStateChanged(RunningGameState state) {
  switch (state) {
    case RunningGameState::Initialize: Init(); return;
    case RunningGameState::Ready:
    case RunningGameState::Running:
    case RunningGameState::Finished: return;
  }
  ThrowStateOutOfRange(state);
}

}  // namespace game
