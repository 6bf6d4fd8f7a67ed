#pragma once
// A thin bar of the run's distance to the finish, apart from the side gauge: it fills as the
// runner goes down the track's node chain, measured along the chain, and is full at the last node.
#include <vector>

#include "engine/core/world.h"
#include "game/running/i_track_path.h"
#include "engine/ui/rect_transform.h"

namespace game {

class RunProgressBar : public engine::Behaviour {
 public:
  /// The fill, anchored at the left; its width follows the progress.
  engine::Ref<engine::RectTransform> fill;
  float fullWidth = 1000;

  float progress() const { return progress_; }
  void LateUpdate() override;

 private:
  // The chain's node positions and the length along it up to each, taken once per chain:
  // a track's nodes stand still once built, and walking their world poses every frame
  // was a fifth of a bot run's main thread.
  void TakeChain(const std::vector<TrackNodeRef>& nodes);

  float progress_ = 0;
  // Found once (a scene search is too dear for every frame), again only when gone, and
  // looked for at most every few frames while there is none (before a run, between stages).
  engine::Ref<engine::Component> runner_, path_;
  int searchCooldown_ = 0;
  const void* chainData_ = nullptr;
  std::size_t chainSize_ = 0;
  engine::Vector3 chainFirst_, chainLast_;
  std::vector<engine::Vector3> points_;
  std::vector<float> lengthUpTo_;
};

}  // namespace game
