#pragma once
// A thread-safe multicast event for device services, whose handlers are called on the service's
// own thread while the game adds and removes them on the main thread.
//
// A dispatch runs over the handlers as they were when it began (handlers added meanwhile are not
// called by it), but a handler removed during it is skipped, and Remove waits for a call of that
// handler running on another thread to return: once Remove returns, the handler is never called
// again. No lock is held across a call except the handler's own (recursive) guard.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/debug.h"
#include "platform/app_info/lifetime_guard.h"
#include "platform/app_info/subscription.h"

namespace platform {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  /// Adds a handler; returns its id (0, with an error log, for an empty handler).
  SubscriptionId Add(Handler handler) {
    if (!handler) {
      engine::Debug::LogError("Signal: an empty handler was not added");
      return 0;
    }
    std::lock_guard lock(state_->mutex);
    const SubscriptionId id = state_->nextId++;
    state_->entries.push_back({id, std::make_shared<Handler>(std::move(handler)), std::make_shared<LifetimeGuard>()});
    return id;
  }
  /// Adds a handler that stays until the returned Subscription is dropped.
  Subscription Subscribe(Handler handler) { return Scoped(Add(std::move(handler))); }
  /// A Subscription that removes the handler `id` when dropped (safe if the signal goes first).
  Subscription Scoped(SubscriptionId id) {
    if (id == 0) return Subscription();
    return Subscription([weak = std::weak_ptr<State>(state_), id] {
      if (auto state = weak.lock()) RemoveFrom(*state, id);
    });
  }
  /// Removes a handler; false (and nothing happens) for an unknown id.
  bool Remove(SubscriptionId id) { return RemoveFrom(*state_, id); }
  void Clear() {
    std::vector<Entry> removed;
    {
      std::lock_guard lock(state_->mutex);
      removed.swap(state_->entries);
    }
    for (auto& entry : removed) entry.guard->Close();
  }
  std::size_t size() const {
    std::lock_guard lock(state_->mutex);
    return state_->entries.size();
  }
  bool empty() const { return size() == 0; }

  void Invoke(Args... args) const {
    for (const Entry& entry : Snapshot()) entry.guard->Run([&] { (*entry.handler)(args...); });
  }
  /// Calls one handler only (a late subscriber catching up); false if the id is unknown.
  bool InvokeOne(SubscriptionId id, Args... args) const {
    for (const Entry& entry : Snapshot()) {
      if (entry.id == id) return entry.guard->Run([&] { (*entry.handler)(args...); });
    }
    return false;
  }

 private:
  struct Entry {
    SubscriptionId id;
    std::shared_ptr<Handler> handler;
    std::shared_ptr<LifetimeGuard> guard;
  };
  struct State {
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    SubscriptionId nextId = 1;
  };

  static bool RemoveFrom(State& state, SubscriptionId id) {
    std::shared_ptr<LifetimeGuard> guard;
    {
      std::lock_guard lock(state.mutex);
      for (auto it = state.entries.begin(); it != state.entries.end(); ++it) {
        if (it->id == id) {
          guard = it->guard;
          state.entries.erase(it);
          break;
        }
      }
    }
    if (!guard) return false;
    // Outside the list's lock: this waits for a running call of the handler to return.
    guard->Close();
    return true;
  }

  std::vector<Entry> Snapshot() const {
    std::lock_guard lock(state_->mutex);
    return state_->entries;
  }

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
