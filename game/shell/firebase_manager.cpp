/*
 * Keeps one push manager and starts its client in two steps: a dependency check, then a posted
 * step that stores the app, records the event and subscribes. The hop joins the two, so it is
 * opened before its poster is taken and closed on destruction, ahead of the subscriptions.
 */
#include "game/shell/firebase_manager.h"

#include <fmt/format.h>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/shell/game_services.h"
#include "platform/push/push_client.h"

namespace game {

void FirebaseManager::Awake() {
  // A duplicate takes its whole game object with it, other components included, and returns before
  // it can claim the slot or start the client again.
  if (FirebaseManager* live = _instance.get(); live && live != this) {
    world().Destroy(&gameObject());
    return;
  }
  _instance = this;
  // A manager under a parent skips this call, so its survival depends on that parent.
  if (!gameObject().transform().parent()) world().DontDestroyOnLoad(&gameObject());
  InitializeFirebase();
}

void FirebaseManager::OnDestroy() {
  hop_.Close();
  tokenSubscription_.Disconnect();
  messageSubscription_.Disconnect();
}

void FirebaseManager::InitializeFirebase() {
  GameServices* services = GameServices::Find(world());
  std::shared_ptr<platform::PushClient> client = services ? services->devices().push : nullptr;
  if (!client) {
    engine::Debug::LogWarning("FirebaseManager: this device has no push client");
    return;
  }
  hop_.Open(*this, world().mainThread);
  // The check completes on the client's thread; what it starts is kept on the main thread.
  std::weak_ptr<platform::PushClient> weak = client;
  // The client receives this callback, so the callback holds it weakly; a strong pointer could
  // make the client keep itself alive. The poster is copied out here, so the client's thread never
  // reads hop_.
  client->CheckAndFixDependencies([this, weak, post = hop_.poster()](platform::DependencyStatus status) {
    post([this, weak, status] {
      std::shared_ptr<platform::PushClient> push = weak.lock();
      if (!push) return;
      if (status != platform::DependencyStatus::Available) {
        engine::Debug::LogError(std::string("[FIREBASE] Could not resolve all dependecies: ") +
                                std::string(platform::DependencyStatusName(status)));
        return;
      }
      // Reached only when the dependencies are available; after a failure app() stays empty and
      // subscribed() false.
      _app = push->DefaultApp();
      push->LogEvent(kAnalyticsEvent);
      // The token is the device's push address: it stays out of the log and out of memory.
      tokenSubscription_ = push->SubscribeTokenReceived([](const std::string& /*token*/) {});
      messageSubscription_ = push->SubscribeMessageReceived(&FirebaseManager::OnMessageReceived);
      engine::Debug::Log("Firebase Initialized");
    });
  });
}

void FirebaseManager::OnMessageReceived(const platform::PushMessage& message) {
  // Messages without a notification are dropped silently, and the title and body below rely on
  // this test.
  if (!message.notification) return;
  engine::Debug::Log(fmt::format("[FIREBASE] From: {0}, Title: {1}, Text: {2}", message.from,
                                 message.notification->title, message.notification->body));
}

}  // namespace game
