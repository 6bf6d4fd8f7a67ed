/*
 * Simulates a push service in-process: a scheduler runs the delayed work, two signals pass tokens
 * and messages to handlers, and one mutex guards the state. A dependency check that finds
 * Available starts the client, after which a token is issued and held messages go out. Injected
 * messages pass through a waiting queue that empties only once the client has started and a
 * message handler exists. The mutex is released before handlers run, so they may call back into
 * the client.
 */
#include "platform/push/local_push_client.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/debug.h"
#include "engine/core/random.h"

namespace platform {

// options_ is declared first, so the members after it can read it once the parameter has been
// moved from. knobs_ is a separate copy that can change at run time while options_ stays const.
LocalPushClient::LocalPushClient(PushOptions options)
    : options_(std::move(options)),
      scheduler_(options_.mode, "LocalPush"),
      knobs_(options_.knobs),
      tokenSeed_(options_.seed) {}

// Scheduled work captures this, and the signals are destroyed before the scheduler, so it is shut
// down here while the members still exist.
LocalPushClient::~LocalPushClient() { scheduler_.Shutdown(); }

void LocalPushClient::CheckAndFixDependencies(std::function<void(DependencyStatus)> onDone) {
  if (!onDone) {
    engine::Debug::LogError("LocalPushClient: CheckAndFixDependencies needs a callback; skipped");
    return;
  }
  const double latency = knobs().latencySeconds;
  // One latency serves both waits: with 0.1 the answer is due after 0.1 s and the token 0.1 s
  // after that. The status is read when the task runs, so knobs changed in between count.
  scheduler_.Schedule(latency, [this, latency, onDone = std::move(onDone)] {
    DependencyStatus status = DependencyStatus::Available;
    bool starting = false;
    {
      std::lock_guard lock(mutex_);
      status = knobs_.dependencyStatus;
      // Tested and set under one lock, so of several checks only the first to find Available
      // issues a token. started_ is set before onDone runs, so DefaultApp already answers inside
      // the callback.
      starting = status == DependencyStatus::Available && !started_;
      if (status == DependencyStatus::Available) started_ = true;
    }
    onDone(status);
    if (!starting) return;
    scheduler_.Schedule(latency, [this] { IssueToken(); });
    FlushWaiting();
  });
}

std::optional<PushApp> LocalPushClient::DefaultApp() const {
  std::lock_guard lock(mutex_);
  if (!started_) return std::nullopt;
  return PushApp{"[DEFAULT]", fmt::format("projectId={}, applicationId={}, transport=local", options_.projectId,
                                          options_.applicationId)};
}

void LocalPushClient::LogEvent(std::string_view name) {
  if (name.empty()) {
    engine::Debug::LogError("LocalPushClient: an analytics event needs a name; skipped");
    return;
  }
  {
    std::lock_guard lock(mutex_);
    events_.emplace_back(name);
  }
  engine::Debug::Log(fmt::format("Analytics event: {}", name));
}

Subscription LocalPushClient::SubscribeTokenReceived(std::function<void(const std::string& token)> handler) {
  // Registered before the token is looked up, so one issued in between can't be missed.
  const SubscriptionId id = tokenReceived_.Add(std::move(handler));
  if (id == 0) return Subscription();
  bool issued = false;
  {
    std::lock_guard lock(mutex_);
    issued = token_.has_value();
  }
  // A late listener still learns the token, on the client's thread like everyone else.
  if (issued) {
    scheduler_.Schedule(0.0, [this, id] {
      std::optional<std::string> current = token();
      if (current) tokenReceived_.InvokeOne(id, *current);
    });
  }
  return tokenReceived_.Scoped(id);
}

Subscription LocalPushClient::SubscribeMessageReceived(std::function<void(const PushMessage& message)> handler) {
  Subscription subscription = messageReceived_.Subscribe(std::move(handler));
  if (subscription.connected()) scheduler_.Schedule(0.0, [this] { FlushWaiting(); });
  return subscription;
}

void LocalPushClient::InjectMessage(std::string from, std::optional<std::string> title,
                                    std::optional<std::string> body) {
  PushMessage message;
  message.from = std::move(from);
  // A title of "Hi" without a body gives a notification with an empty body; with neither, there is
  // no notification.
  if (title || body) message.notification = PushNotification{title.value_or(""), body.value_or("")};
  InjectMessage(std::move(message));
}

void LocalPushClient::InjectMessage(PushMessage message) {
  {
    std::lock_guard lock(mutex_);
    // Numbers are used up only by messages without an id, in the order of injection: the first
    // becomes local-message-1.
    if (message.messageId.empty()) message.messageId = fmt::format("local-message-{}", nextMessageId_++);
  }
  scheduler_.Schedule(0.0, [this, message = std::move(message)]() mutable { Deliver(std::move(message)); });
}

void LocalPushClient::Deliver(PushMessage message) {
  {
    std::lock_guard lock(mutex_);
    // Even a message that could go out at once joins the queue, so it lands behind older ones
    // still waiting.
    waiting_.push_back(std::move(message));
  }
  FlushWaiting();
}

void LocalPushClient::FlushWaiting() {
  std::deque<PushMessage> ready;
  {
    std::lock_guard lock(mutex_);
    // Held until the client has started and someone listens, in arrival order.
    if (!started_ || messageReceived_.empty()) return;
    // Taking the whole queue in one step keeps two flushes from delivering the same message.
    ready.swap(waiting_);
  }
  for (const PushMessage& message : ready) messageReceived_.Invoke(message);
}

void LocalPushClient::IssueToken() {
  std::string issued;
  {
    std::lock_guard lock(mutex_);
    // A fresh generator from the stored seed, so the token depends on the seed alone. It is stored
    // before the handlers run, so token() already returns it inside them.
    engine::Random random(tokenSeed_);
    issued = fmt::format("local-token-{:08x}{:08x}", random.NextUInt(), random.NextUInt());
    token_ = issued;
  }
  tokenReceived_.Invoke(issued);
}

std::vector<std::string> LocalPushClient::loggedEvents() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::optional<std::string> LocalPushClient::token() const {
  std::lock_guard lock(mutex_);
  return token_;
}

bool LocalPushClient::started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

PushKnobs LocalPushClient::knobs() const {
  std::lock_guard lock(mutex_);
  return knobs_;
}

void LocalPushClient::set_knobs(PushKnobs knobs) {
  std::lock_guard lock(mutex_);
  knobs_ = knobs;
}

std::size_t LocalPushClient::Pump() { return scheduler_.Pump(); }
std::size_t LocalPushClient::AdvanceTime(double seconds) { return scheduler_.AdvanceTime(seconds); }
std::size_t LocalPushClient::pending() const { return scheduler_.pending(); }

}  // namespace platform
