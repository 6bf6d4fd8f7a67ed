#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the progress of its value. Every
// curve gives 0 at 0 and 1 at 1; Back and Elastic overshoot in between.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// The eased value of progress `t`; `t` is clamped to [0, 1].
float EaseValue(Ease ease, float t);

}  // namespace engine
