/*
 * Links nodes in both directions: each connect method records its own side, then calls the
 * counterpart on the other node, and the exchange ends when AddNext or AddPrev returns false.
 */
#include "game/running/multi_way_node.h"

namespace game {

void MultiWayNode::ConnectNextNode(ITrackNode* node) {
  if (!node || !links_.AddNext(node)) return;
  node->ConnectPrevNode(this);
}

void MultiWayNode::ConnectPrevNode(ITrackNode* node) {
  if (!node || !links_.AddPrev(node)) return;
  node->ConnectNextNode(this);
}

void MultiWayNode::Start() {
  for (auto& ref : nextNodeObjects) {
    engine::GameObject* go = ref.get();
    if (!go) continue;
    if (auto* node = go->GetComponent<ITrackNode>()) ConnectNextNode(node);
  }
}

}  // namespace game
