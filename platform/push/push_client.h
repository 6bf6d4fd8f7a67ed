#pragma once
// The push-messaging and analytics client. A phone build puts the vendor SDK behind this.
//
// CheckAndFixDependencies completes on the client's own thread; once it reports Available the
// client starts, and a device token follows. Handlers run on the client's thread too. Messages
// that arrive before anyone listens wait for the first message handler; a token handler added
// after the token was issued is given it at once (on the client's thread).
// Handlers are removed by dropping their Subscription; once it is gone they never run again.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app_info/subscription.h"
#include "platform/push/dependency_status.h"
#include "platform/push/push_app.h"
#include "platform/push/push_message.h"

namespace platform {

class PushClient {
 public:
  virtual ~PushClient() = default;

  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) = 0;
  /// The default application; empty until the dependencies have been found available.
  virtual std::optional<PushApp> DefaultApp() const = 0;
  /// Records an analytics event without parameters.
  virtual void LogEvent(std::string_view name) = 0;
  virtual Subscription SubscribeTokenReceived(std::function<void(const std::string& token)> handler) = 0;
  virtual Subscription SubscribeMessageReceived(std::function<void(const PushMessage& message)> handler) = 0;
};

}  // namespace platform
