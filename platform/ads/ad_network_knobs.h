#pragma once
// How the local ad network behaves: what it fills, how slowly, and what the simulated viewer does.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ads/ad_error.h"
#include "platform/app_info/callback_scheduler.h"

namespace platform {

/// What the viewer does with a full-screen ad when no presenter is attached.
/// Whether the simulated viewer watches a full-screen ad to its end; Random decides each showing
/// with an even, seeded roll.
enum class ViewerBehaviour { Watch, Close, Random };

struct AdNetworkKnobs {
  /// Chance (0..1) that a load is filled; the rest fail with the no-fill error below.
  double fillRate = 1.0;
  double loadLatencySeconds = 0.3;
  double initLatencySeconds = 0.1;
  int noFillCode = AdError::kNoFill;
  std::string noFillMessage = "No fill.";

  ViewerBehaviour viewer = ViewerBehaviour::Watch;
  /// Without a presenter the viewer decides after this long; unset: 5 s threaded, 0 synchronous
  /// (the decision then comes on the same pump as the opening).
  std::optional<double> viewSeconds;
  /// Chance (0..1) that a shown ad fails to open.
  double failToOpenChance = 0.0;
  /// Chance (0..1) that the viewer taps a shown ad (raises clicked after the impression).
  double clickChance = 0.0;

  /// The countdown a presenter shows, and when its close button appears.
  double adSeconds = 5.0;
  double closeButtonDelaySeconds = 2.0;

  std::string rewardType = "Reward";
  double rewardAmount = 1.0;
  std::int64_t paidValueMicros = 1000;
  std::string currencyCode = "USD";
};

struct AdNetworkOptions {
  ServiceMode mode = ServiceMode::Threaded;
  /// Seeds the network's own random numbers (fill, failure and click rolls).
  std::uint64_t seed = 1;
  AdNetworkKnobs knobs;
  /// Asked (on the network's thread) before each load; false fails it with a network error.
  /// Unset: always online.
  std::function<bool()> networkAvailable;
};

}  // namespace platform
