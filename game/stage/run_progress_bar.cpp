#include "game/stage/run_progress_bar.h"

#include <algorithm>
#include <limits>

#include "game/running/i_track_node.h"
#include "game/running/i_track_path.h"
#include "game/running/runner.h"

namespace game {

void RunProgressBar::LateUpdate() {
  if (!runner_.get()) runner_ = world().FindObjectOfType<Runner>();
  if (!path_.get()) path_ = dynamic_cast<engine::Component*>(world().FindObjectOfType<ITrackPath>());
  const auto* runner = static_cast<const Runner*>(runner_.get());
  ITrackPath* path = dynamic_cast<ITrackPath*>(path_.get());
  if (runner && path) {
    const std::vector<TrackNodeRef>& nodes = path->Nodes();
    // Length along the chain up to the node nearest the runner, plus the way past it.
    const engine::Vector3 at = runner->transform().position();
    float total = 0, upTo = 0, best = std::numeric_limits<float>::max();
    const ITrackNode* previous = nullptr;
    for (const TrackNodeRef& ref : nodes) {
      const ITrackNode* node = ref.get();
      if (!node) continue;
      if (previous) total += engine::Vector3::Distance(previous->Position(), node->Position());
      const float d = engine::Vector3::Distance(node->Position(), at);
      if (d < best) best = d, upTo = total;
      previous = node;
    }
    progress_ = total > 0 ? std::clamp(upTo / total, 0.0f, 1.0f) : 0.0f;
  }
  if (engine::RectTransform* rect = fill.get()) rect->set_sizeDelta({fullWidth * progress_, rect->sizeDelta().y});
}

}  // namespace game
