#pragma once
// The ordered node chain the runner follows.
#include <vector>

#include "game/running/i_track_node.h"

namespace game {

class ITrackPath {
 public:
  virtual ~ITrackPath() = default;
  virtual const std::vector<TrackNodeRef>& Nodes() = 0;
  /// Null when there is no node.
  virtual ITrackNode* GetStartNode() const = 0;
  virtual bool IsStartNode(const ITrackNode* node) const = 0;
  /// Null when the list is empty.
  virtual ITrackNode* GetEndNode() const = 0;
  virtual bool IsEndNode(const ITrackNode* node) const = 0;
  /// Null when `node` has no successor.
  virtual ITrackNode* GetNextNode(const ITrackNode* node) const = 0;
};

}  // namespace game
