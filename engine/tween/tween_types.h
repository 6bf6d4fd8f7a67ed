#pragma once
// Settings shared by every tween: how loops repeat and how rotations find their way.
#include <cstdint>

namespace engine {

enum class LoopType : std::uint8_t {
  /// Every loop starts again from the start value.
  Restart,
  /// Loops alternate forward and backward (up, down, up, ...).
  Yoyo,
  /// Every loop continues from where the last one ended, adding the same change again.
  Incremental,
};

enum class RotateMode : std::uint8_t {
  /// The shortest way from the start rotation to the target rotation (at most half a turn).
  Shortest,
  /// Euler angles are interpolated directly, so 0 -> 360 on an axis is one whole turn.
  FullTurns,
  /// The value is an Euler rotation added on top of the start rotation, about world axes for
  /// world-rotation tweens and about the object's own axes for local-rotation tweens.
  Add,
};

}  // namespace engine
