/*
 * Measures the run as the length along the track's chain of nodes up to the one nearest the
 * runner, divided by the whole length, and sets the fill's width from it. TakeChain caches
 * positions and running lengths, and LateUpdate calls it again when the chain looks different.
 * While the runner or the path is missing, the last progress stays on the bar.
 */
#include "game/stage/run_progress_bar.h"

#include <algorithm>
#include <limits>

#include "game/running/i_track_node.h"
#include "game/running/i_track_path.h"
#include "game/running/runner.h"

namespace game {

namespace {
constexpr int kSearchEveryFrames = 15;
}

void RunProgressBar::TakeChain(const std::vector<TrackNodeRef>& nodes) {
  points_.clear();
  lengthUpTo_.clear();
  float total = 0;
  for (const TrackNodeRef& ref : nodes) {
    const ITrackNode* node = ref.get();
    if (!node) continue;
    const engine::Vector3 p = node->Position();
    // Missing nodes are skipped, so the distance spans the gap between their neighbours. Points at
    // 0, 4 and 10 on a line give lengths 0, 4 and 10.
    if (!points_.empty()) total += engine::Vector3::Distance(points_.back(), p);
    points_.push_back(p);
    lengthUpTo_.push_back(total);
  }
  // Kept only to recognise the same list later; the pointer is compared and never read through.
  chainData_ = nodes.data();
  chainSize_ = nodes.size();
  chainFirst_ = points_.empty() ? engine::Vector3{} : points_.front();
  chainLast_ = points_.empty() ? engine::Vector3{} : points_.back();
}

void RunProgressBar::LateUpdate() {
  // The counter runs down only while something is missing, which keeps the scene searches from
  // running each frame.
  if ((!runner_.get() || !path_.get()) && searchCooldown_-- <= 0) {
    searchCooldown_ = kSearchEveryFrames;
    if (!runner_.get()) runner_ = world().FindObjectOfType<Runner>();
    if (!path_.get()) path_ = dynamic_cast<engine::Component*>(world().FindObjectOfType<ITrackPath>());
  }
  const auto* runner = static_cast<const Runner*>(runner_.get());
  ITrackPath* path = dynamic_cast<ITrackPath*>(path_.get());
  if (runner && path) {
    const std::vector<TrackNodeRef>& nodes = path->Nodes();
    // A new chain (a rebuilt track) or one whose ends moved is taken again.
    const auto endPosition = [&](bool last) {
      // Skips missing nodes from either end, as TakeChain does, so an unchanged chain compares
      // equal and is not taken again.
      for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ITrackNode* node = nodes[last ? nodes.size() - 1 - i : i].get();
        if (node) return node->Position();
      }
      return engine::Vector3{};
    };
    if (nodes.data() != chainData_ || nodes.size() != chainSize_ || endPosition(false) != chainFirst_ ||
        endPosition(true) != chainLast_)
      TakeChain(nodes);
    // Length along the chain up to the node nearest the runner.
    const engine::Vector3 at = runner->transform().position();
    float upTo = 0, best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < points_.size(); ++i) {
      const float d = engine::Vector3::Distance(points_[i], at);
      // On a tie the earlier node wins. Progress therefore moves from node to node, not smoothly
      // between them.
      if (d < best) best = d, upTo = lengthUpTo_[i];
    }
    const float total = lengthUpTo_.empty() ? 0.0f : lengthUpTo_.back();
    // An empty chain or a single node has no length and reads as 0. With lengths 0, 4 and 10 and
    // the second node nearest, progress is 0.4.
    progress_ = total > 0 ? std::clamp(upTo / total, 0.0f, 1.0f) : 0.0f;
  }
  if (engine::RectTransform* rect = fill.get()) rect->set_sizeDelta({fullWidth * progress_, rect->sizeDelta().y});
}

}  // namespace game
