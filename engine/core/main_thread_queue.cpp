#include "engine/core/main_thread_queue.h"

namespace engine {

void MainThreadQueue::Enqueue(std::function<void()> action) {
  std::lock_guard lock(mutex_);
  items_.push_back({{}, false, std::move(action)});
}

void MainThreadQueue::Enqueue(const Object* target, std::function<void()> action) {
  // The id is read here, on the caller's thread; resolving it happens on the main thread.
  ObjectId id = target ? target->id() : ObjectId{};
  std::lock_guard lock(mutex_);
  items_.push_back({id, true, std::move(action)});
}

std::size_t MainThreadQueue::Drain() {
  std::vector<Item> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(items_);
  }
  std::size_t ran = 0;
  for (auto& item : batch) {
    if (item.hasTarget && !Object::Resolve(item.target)) continue;
    if (item.action) {
      item.action();
      ++ran;
    }
  }
  return ran;
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

}  // namespace engine
