#pragma once
// A handler kept on a signal for as long as this object lives: an owner that keeps its
// Subscription as a member can never be called after it is gone.
#include <functional>

namespace platform {

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  ~Subscription() { Disconnect(); }
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  /// Removes the handler (waiting for a call of it on another thread to return). Idempotent.
  void Disconnect();
  bool connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

}  // namespace platform
