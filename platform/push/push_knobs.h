#pragma once
// How the local push client behaves.
#include <cstdint>
#include <string>

#include "platform/app_info/callback_scheduler.h"
#include "platform/push/dependency_status.h"

namespace platform {

struct PushKnobs {
  /// What the dependency check reports; anything but Available keeps the client from starting.
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  /// How long the dependency check and then the token take.
  double latencySeconds = 0.1;
};

struct PushOptions {
  ServiceMode mode = ServiceMode::Threaded;
  /// Seeds the device token.
  std::uint64_t seed = 1;
  PushKnobs knobs;
  std::string projectId = "halohorns-local";
  std::string applicationId = "com.halohorns.game";
};

}  // namespace platform
