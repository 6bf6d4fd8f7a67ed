#pragma once
// Reachability on a desktop: a machine with any interface that is up, running, not loopback and
// has an IPv4 or IPv6 address counts as on a local area network (a desktop has no carrier data).
// Reading the interfaces takes a few system calls, so the answer is kept for `refreshSeconds`
// and the game may ask every frame. An override (tests, the --offline flag, a debug key that
// pulls the plug at run time) replaces the reading until it is cleared.
#include <chrono>
#include <mutex>
#include <optional>

#include "platform/reachability/reachability.h"

namespace platform {

struct DesktopReachabilityOptions {
  std::optional<engine::NetworkReachability> override;
  double refreshSeconds = 1.0;
};

class DesktopReachability final : public Reachability {
 public:
  explicit DesktopReachability(DesktopReachabilityOptions options = {});

  engine::NetworkReachability Current() override;

  void SetOverride(std::optional<engine::NetworkReachability> reachability);
  std::optional<engine::NetworkReachability> override() const;
  /// Pulls the cable (NotReachable from now on) while the network is reachable; otherwise puts it
  /// back (the override goes, the machine's own reading counts again). Returns the new state.
  engine::NetworkReachability Toggle();

  /// Reads the machine's interfaces now (NotReachable, with an error log, if they cannot be read).
  static engine::NetworkReachability ReadInterfaces();

 private:
  mutable std::mutex mutex_;
  std::optional<engine::NetworkReachability> override_;
  const std::chrono::duration<double> refresh_;
  std::optional<engine::NetworkReachability> cached_;
  std::chrono::steady_clock::time_point readAt_;
};

}  // namespace platform
