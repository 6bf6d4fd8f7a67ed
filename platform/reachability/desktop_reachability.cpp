/*
 * Answers whether the machine is on a network from three sources in order: the override, a recent
 * cached reading, then a new reading of the interfaces. Current ties them together and stores each
 * new reading with its time; SetOverride and Toggle change only the override, so the cache
 * survives them. One mutex guards the override and the cache but is not held during the reading
 * itself.
 */
#include "platform/reachability/desktop_reachability.h"

#include <fmt/format.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

#include <cerrno>
#include <system_error>

#include "engine/core/debug.h"

namespace platform {

// Zero, negative and NaN refresh times all end up as 0, because the comparison is false for each
// of them.
DesktopReachability::DesktopReachability(DesktopReachabilityOptions options)
    : override_(options.override), refresh_(options.refreshSeconds > 0.0 ? options.refreshSeconds : 0.0) {}

engine::NetworkReachability DesktopReachability::Current() {
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(mutex_);
    if (override_) return *override_;
    // With a refresh of 1.0, a reading from 10.0 s still answers at 10.9 s but not at 11.0 s.
    if (cached_ && now - readAt_ < refresh_) return *cached_;
  }
  // Read outside the lock; two threads reading at once both get a fresh answer.
  const engine::NetworkReachability read = ReadInterfaces();
  std::lock_guard lock(mutex_);
  cached_ = read;
  readAt_ = now;
  // The override is looked at again because it may have been set during the reading, and it must
  // win.
  return override_ ? *override_ : read;
}

void DesktopReachability::SetOverride(std::optional<engine::NetworkReachability> reachability) {
  std::lock_guard lock(mutex_);
  override_ = reachability;
}

std::optional<engine::NetworkReachability> DesktopReachability::override() const {
  std::lock_guard lock(mutex_);
  return override_;
}

#ifdef __EMSCRIPTEN__
// The web build has no network interfaces to read: a browser says whether it is online; node
// (the headless web build) counts as online, as a desktop on its local network does.
engine::NetworkReachability DesktopReachability::ReadInterfaces() {
  // Comparing with false means a navigator that lacks the property counts as online too.
  const int online = EM_ASM_INT({ return (typeof navigator === 'undefined' || navigator.onLine !== false) ? 1 : 0; });
  return online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
}
#else
engine::NetworkReachability DesktopReachability::ReadInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    engine::Debug::LogError(
        fmt::format("DesktopReachability: cannot read the network interfaces: {}", std::error_code(errno, std::generic_category()).message()));
    return engine::NetworkReachability::NotReachable;
  }
  bool connected = false;
  // The list has one entry per address, and a single match settles the answer, so the loop stops
  // there. All the conditions must hold for the same entry.
  for (const ifaddrs* entry = list; entry != nullptr && !connected; entry = entry->ifa_next) {
    // An entry may have no address at all, so this has to come before the family is read.
    if (entry->ifa_addr == nullptr) continue;
    const int family = entry->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = entry->ifa_flags;
    connected = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
  }
  freeifaddrs(list);
  return connected ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                   : engine::NetworkReachability::NotReachable;
}

#endif

engine::NetworkReachability DesktopReachability::Toggle() {
  // No lock is held here, since both calls take the non-recursive mutex themselves. On a connected
  // machine the first toggle sets NotReachable and the second clears it; on an unplugged one,
  // clearing still leaves NotReachable.
  SetOverride(IsReachable(Current()) ? std::optional(engine::NetworkReachability::NotReachable) : std::nullopt);
  return Current();
}

}  // namespace platform
