#pragma once
// The push client of the desktop build and the tests. Messages are injected (by a test, or by the
// app's debug menu) and delivered on the client's own thread, as a real push would arrive; the
// analytics events it is given are kept in a list and written to the log, one plain line each.
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_info/callback_scheduler.h"
#include "platform/app_info/signal.h"
#include "platform/push/push_client.h"
#include "platform/push/push_knobs.h"

namespace platform {

class LocalPushClient final : public PushClient {
 public:
  explicit LocalPushClient(PushOptions options = {});
  ~LocalPushClient() override;
  LocalPushClient(const LocalPushClient&) = delete;
  LocalPushClient& operator=(const LocalPushClient&) = delete;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) override;
  std::optional<PushApp> DefaultApp() const override;
  void LogEvent(std::string_view name) override;
  Subscription SubscribeTokenReceived(std::function<void(const std::string& token)> handler) override;
  Subscription SubscribeMessageReceived(std::function<void(const PushMessage& message)> handler) override;

  /// A message from `from`; it carries a notification when a title or a body is given.
  void InjectMessage(std::string from, std::optional<std::string> title, std::optional<std::string> body);
  void InjectMessage(PushMessage message);

  /// Every analytics event logged so far, in order.
  std::vector<std::string> loggedEvents() const;
  /// The device token, once issued.
  std::optional<std::string> token() const;
  bool started() const;

  PushKnobs knobs() const;
  void set_knobs(PushKnobs knobs);

  std::size_t Pump();
  std::size_t AdvanceTime(double seconds);
  std::size_t pending() const;

 private:
  void IssueToken();
  void Deliver(PushMessage message);
  void FlushWaiting();

  const PushOptions options_;
  CallbackScheduler scheduler_;
  Signal<const std::string&> tokenReceived_;
  Signal<const PushMessage&> messageReceived_;

  mutable std::mutex mutex_;
  PushKnobs knobs_;
  std::uint64_t tokenSeed_;
  bool started_ = false;
  std::optional<std::string> token_;
  std::deque<PushMessage> waiting_;
  std::vector<std::string> events_;
  std::uint64_t nextMessageId_ = 1;
};

}  // namespace platform
