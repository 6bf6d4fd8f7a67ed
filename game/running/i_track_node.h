#pragma once
// A node of the track's middle line: the runner goes from node to node.
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"

namespace game {

class ITrackNode;
/// Nodes hold each other through safe references: a node destroyed by a rebuild resolves to null.
using TrackNodeRef = engine::InterfaceRef<ITrackNode>;

class ITrackNode {
 public:
  virtual ~ITrackNode() = default;
  virtual engine::Vector3 Position() const = 0;
  /// Its forward axis is the track's heading at the node.
  virtual engine::Quaternion Rotation() const = 0;
  /// Half-width of the track here: the farthest the steering may move the character sideways.
  virtual float Width() const = 0;
  /// Successors in link order; entries whose node has been destroyed resolve to null.
  virtual const std::vector<TrackNodeRef>& NextNodes() const = 0;
  virtual const std::vector<TrackNodeRef>& PrevNodes() const = 0;
  /// Links are symmetric and idempotent: linking A to B once or many times leaves B once in A's
  /// successors and A once in B's predecessors.
  virtual void ConnectNextNode(ITrackNode* node) = 0;
  virtual void ConnectPrevNode(ITrackNode* node) = 0;
};

}  // namespace game
