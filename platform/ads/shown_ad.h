#pragma once
// The full-screen ad that is on screen now, for a presenter to draw (a test ad with a countdown
// and a close button).
#include <cstdint>
#include <string>

#include "platform/ads/ad_kind.h"

namespace platform {

struct ShownAd {
  std::uint64_t adId = 0;
  AdKind kind = AdKind::Interstitial;
  std::string adUnitId;
  /// Rewarded kinds grant their reward only when closed after the countdown.
  bool rewarded = false;
  double secondsLeft = 0.0;
  /// Whether the close button is offered yet.
  bool canClose = false;
};

}  // namespace platform
