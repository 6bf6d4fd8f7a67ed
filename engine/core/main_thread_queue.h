#pragma once
// Actions posted from any thread, run on the main thread once per frame (before Update).
// The queue is swapped out under the lock before its items run, so an item may post another
// (it runs next frame) without deadlock or an endless drain.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class MainThreadQueue {
 public:
  void Enqueue(std::function<void()> action);
  /// Skipped when `target` has been destroyed by the time the action would run.
  void Enqueue(const Object* target, std::function<void()> action);
  /// Runs everything posted so far; returns how many actions ran.
  std::size_t Drain();
  std::size_t pending() const;

 private:
  struct Item {
    ObjectId target;
    bool hasTarget;
    std::function<void()> action;
  };
  mutable std::mutex mutex_;
  std::vector<Item> items_;
};

}  // namespace engine
