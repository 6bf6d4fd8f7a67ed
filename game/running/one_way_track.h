#pragma once
// Turns the children of nodeParent, in child order, into a linked node list.
#include <vector>

#include "engine/core/world.h"
#include "game/running/i_running_manager.h"
#include "game/running/i_track_object.h"
#include "game/running/i_track_path.h"
#include "game/running/running_game_state.h"

namespace game {

class OneWayTrack : public engine::Behaviour, public ITrackPath {
 public:
  engine::InterfaceRef<IRunningManager<RunningGameState>> _manager;
  std::vector<TrackNodeRef> _nodes;
  bool _nodesBuilt = false;
  std::vector<engine::InterfaceRef<ITrackObject>> _trackObjects;
  engine::Ref<engine::GameObject> nodeParent;
  engine::Ref<engine::GameObject> trackObjectParent;

  const std::vector<TrackNodeRef>& Nodes() override;
  ITrackNode* GetStartNode() const override;
  bool IsStartNode(const ITrackNode* node) const override { return node && node == GetStartNode(); }
  ITrackNode* GetEndNode() const override;
  bool IsEndNode(const ITrackNode* node) const override { return node && node == GetEndNode(); }
  ITrackNode* GetNextNode(const ITrackNode* node) const override;
  /// Rebuilds and links the node list (the track factory calls it after every build).
  void Init();

  void Start() override;
  void OnDestroy() override;

 private:
  void OnStateChanged(RunningGameState state);
};

}  // namespace game
