/*
 * Plays one value through its driver: startup captures the start value and settles the duration,
 * and each render turns a loop position into eased progress for the driver to write.
 */
#include "engine/tween/value_tween_core.h"

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace engine::detail {

bool ValueTweenCore::OnStartup() {
  driver_->Capture(relative);
  if (speedBased) {
    const float speed = duration;
    if (!(speed > 0.0f)) {
      Debug::LogError(fmt::format("Tween: a speed-based tween needs a speed above zero (got {}); it is killed", speed));
      Terminate(true);
      return false;
    }
    // Needs the Capture above, since the distance depends on the start value. A distance of 10 at
    // speed 4 gives 2.5 seconds.
    duration = driver_->Distance() / speed;
  }
  return true;
}

void ValueTweenCore::Render(double position, std::int64_t loopIndex, bool) {
  double t = duration > 0.0f ? position / duration : 1.0;
  // Odd loops are mirrored before easing, so 0.25 becomes 0.75 and the way back retraces the same
  // curve.
  if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1.0 - t;
  const std::int64_t increments = loopType == LoopType::Incremental ? loopIndex : 0;
  driver_->Apply(EaseValue(ease, static_cast<float>(t)), increments);
}

}  // namespace engine::detail
