/*
 * Moves and Disconnect empty disconnect_ through std::exchange before anything runs it, so it is
 * called once.
 */
#include "platform/app_info/subscription.h"

#include <utility>

namespace platform {

Subscription::Subscription(Subscription&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // Releases the handler held so far before taking over the other one.
    Disconnect();
    disconnect_ = std::exchange(other.disconnect_, {});
  }
  return *this;
}

void Subscription::Disconnect() {
  if (auto disconnect = std::exchange(disconnect_, {})) disconnect();
}

}  // namespace platform
