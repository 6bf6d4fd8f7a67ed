#pragma once
// How a shell component hands a device service's answer (which may come on the service's own
// thread) to the main thread. A Poster queues a step on the world's main-thread queue, to run
// only while the component lives; after Close (the component's OnDestroy) posts do nothing, so a
// service that answers after the component, or the whole world, has gone touches neither.
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/main_thread_queue.h"
#include "engine/core/object.h"

namespace game {

class MainThreadHop {
  struct State {
    std::mutex mutex;
    engine::MainThreadQueue* queue = nullptr;
    engine::ObjectId owner;
  };

 public:
  /// Copies go to the service's callbacks; each may be called from any thread.
  class Poster {
   public:
    void operator()(std::function<void()> step) const {
      std::lock_guard lock(state_->mutex);
      if (!state_->queue) return;
      const engine::ObjectId owner = state_->owner;
      state_->queue->Enqueue([owner, step = std::move(step)] {
        if (engine::Object::Resolve(owner)) step();
      });
    }

   private:
    friend class MainThreadHop;
    explicit Poster(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
  };

  MainThreadHop() : state_(std::make_shared<State>()) {}
  ~MainThreadHop() { Close(); }
  MainThreadHop(const MainThreadHop&) = delete;
  MainThreadHop& operator=(const MainThreadHop&) = delete;

  /// Posts from now on go to `queue`, for steps of `owner`.
  void Open(const engine::Object& owner, engine::MainThreadQueue& queue) {
    std::lock_guard lock(state_->mutex);
    state_->queue = &queue;
    state_->owner = owner.id();
  }
  void Close() {
    std::lock_guard lock(state_->mutex);
    state_->queue = nullptr;
  }
  Poster poster() const { return Poster(state_); }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace game
