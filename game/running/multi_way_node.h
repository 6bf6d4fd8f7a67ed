#pragma once
// A node whose successors are chosen in the scene design (nextNodeObjects).
#include <vector>

#include "engine/core/world.h"
#include "game/running/i_track_node.h"
#include "game/running/track_node_links.h"

namespace game {

class MultiWayNode : public engine::Behaviour, public ITrackNode {
 public:
  float width = 0;
  std::vector<engine::Ref<engine::GameObject>> nextNodeObjects;

  engine::Vector3 Position() const override { return transform().position(); }
  engine::Quaternion Rotation() const override { return transform().rotation(); }
  float Width() const override { return width; }
  const std::vector<TrackNodeRef>& NextNodes() const override { return links_.next(); }
  const std::vector<TrackNodeRef>& PrevNodes() const override { return links_.prev(); }
  void ConnectNextNode(ITrackNode* node) override;
  void ConnectPrevNode(ITrackNode* node) override;

  /// Links the design-time successors, skipping objects without a node.
  void Start() override;

 private:
  TrackNodeLinks links_;
};

}  // namespace game
