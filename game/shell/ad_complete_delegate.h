#pragma once
// What a caller registers to be told that a rewarded ad earned its reward. Bind it to the caller
// (ADCompleteDelegate::Member(this, &Screen::GainReward) or ADCompleteDelegate::Bound(this, fn)):
// the ad may still be playing when the caller's scene is unloaded, and a bound delegate whose
// target is gone is skipped instead of calling into a destroyed object.
#include "engine/core/event.h"

namespace game {

using ADCompleteDelegate = engine::Delegate<>;

}  // namespace game
