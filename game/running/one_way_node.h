/*
 * Reads position and heading live from the transform, so moving the object moves the track's line,
 * while the width and the links are kept in the node itself.
 */
#pragma once
// A node linked explicitly (the track factory makes these).
#include "engine/core/world.h"
#include "game/running/i_track_node.h"
#include "game/running/track_node_links.h"

namespace game {

class OneWayNode : public engine::Behaviour, public ITrackNode {
 public:
  // Half-width, as ITrackNode::Width defines it; at 0 the steering has no room to the side.
  float width = 0;

  engine::Vector3 Position() const override { return transform().position(); }
  engine::Quaternion Rotation() const override { return transform().rotation(); }
  float Width() const override { return width; }
  void SetWidth(float w) { width = w; }
  const std::vector<TrackNodeRef>& NextNodes() const override { return links_.next(); }
  const std::vector<TrackNodeRef>& PrevNodes() const override { return links_.prev(); }
  void ConnectNextNode(ITrackNode* node) override;
  void ConnectPrevNode(ITrackNode* node) override;

 private:
  // Changed only through the two connect methods, which also update the other node.
  TrackNodeLinks links_;
};

}  // namespace game
