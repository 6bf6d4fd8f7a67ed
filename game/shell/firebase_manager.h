#pragma once
// Push messages and analytics: the first manager of a run starts the push client once, records
// the analytics event "Analytics test" and logs every push notification that arrives ("[FIREBASE]
// From: ..., Title: ..., Text: ..."). It survives scene loads; a later one destroys itself. The
// device's push token is received but never logged or kept.
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/shell/main_thread_hop.h"
#include "platform/app_info/subscription.h"
#include "platform/push/push_app.h"
#include "platform/push/push_message.h"

namespace platform {
class PushClient;
}

namespace game {

class FirebaseManager : public engine::Behaviour {
 public:
  static constexpr const char* kAnalyticsEvent = "Analytics test";

  static FirebaseManager* Instance() { return _instance.get(); }

  void Awake() override;
  void OnDestroy() override;

  /// Starts the push client (checks its dependencies first).
  void InitializeFirebase();
  /// The message handler: logs a message that carries a notification.
  static void OnMessageReceived(const platform::PushMessage& message);

  /// The push client's default application, once it has started.
  const std::optional<platform::PushApp>& app() const { return _app; }
  bool subscribed() const { return tokenSubscription_.connected() && messageSubscription_.connected(); }

 private:
  static inline engine::Ref<FirebaseManager> _instance;
  std::optional<platform::PushApp> _app;
  MainThreadHop hop_;
  platform::Subscription tokenSubscription_;
  platform::Subscription messageSubscription_;
};

}  // namespace game
