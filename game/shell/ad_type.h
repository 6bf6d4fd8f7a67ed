#pragma once
// The full-screen kinds the ad manager retries after a failed load. The values are fixed: they key
// the retry counters.

namespace game {

enum class AdType { Rewarded = 0, Interstitial = 1, AppOpen = 2 };

}  // namespace game
