/*
 * Records the link on this node before asking the other for the reverse one, so the call coming
 * back adds nothing and stops.
 */
#include "game/running/one_way_node.h"

namespace game {

void OneWayNode::ConnectNextNode(ITrackNode* node) {
  if (!node || !links_.AddNext(node)) return;
  node->ConnectPrevNode(this);
}

void OneWayNode::ConnectPrevNode(ITrackNode* node) {
  if (!node || !links_.AddPrev(node)) return;
  node->ConnectNextNode(this);
}

}  // namespace game
