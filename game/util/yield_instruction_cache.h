#pragma once
// Shared wait objects for routines, so a routine that waits a fixed time reuses one object per
// distinct duration instead of making one per wait:
//
//   co_await game::YieldInstructionCache::WaitForSeconds(2.0f);
//   co_await game::YieldInstructionCache::WaitForEndOfFrame;
//
// Entries are never removed: every distinct duration ever asked for stays cached, and the same
// object is handed to everyone who asks for the same number (compared exactly).
#include "engine/core/routine.h"
#include "game/util/float_comparer.h"

namespace game {

class YieldInstructionCache {
 public:
  using FloatComparer = game::FloatComparer;

  static inline const engine::WaitForEndOfFrame WaitForEndOfFrame{};
  static inline const engine::WaitForFixedUpdate WaitForFixedUpdate{};

  /// The cached wait for `seconds` of scaled game time. A NaN is refused with an error log and
  /// the zero wait is returned.
  static const engine::WaitForSeconds& WaitForSeconds(float seconds);
  /// The cached wait for `seconds` of real time, kept apart from the scaled ones.
  static const engine::WaitForSecondsRealtime& WaitForSecondsRealtime(float seconds);
};

}  // namespace game
