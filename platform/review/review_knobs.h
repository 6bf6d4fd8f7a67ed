#pragma once
// How the local review service behaves.
#include <functional>
#include <optional>

#include "platform/app_info/callback_scheduler.h"

namespace platform {

struct ReviewKnobs {
  /// The request completes with ErrorRequestingFlow and no info.
  bool requestFails = false;
  /// The request completes with NoError but hands over no info (the store had nothing to show).
  bool requestWithoutInfo = false;
  /// The launch completes with ErrorLaunchingFlow.
  bool launchFails = false;
  double latencySeconds = 0.2;
  /// How long the review card stays up; unset: 2 s threaded, 0 synchronous.
  std::optional<double> reviewSeconds;
};

struct ReviewOptions {
  ServiceMode mode = ServiceMode::Threaded;
  ReviewKnobs knobs;
  /// Asked before each request; false fails it. Unset: always online.
  std::function<bool()> networkAvailable;
};

}  // namespace platform
