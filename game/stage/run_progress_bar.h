#pragma once
// A thin bar of the run's distance to the finish, apart from the side gauge: it fills as the
// runner goes down the track's node chain, measured along the chain, and is full at the last node.
#include <vector>

#include "engine/core/world.h"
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
  float progress_ = 0;
  // Found once (a scene search is too dear for every frame), again only when gone.
  engine::Ref<engine::Component> runner_, path_;
};

}  // namespace game
