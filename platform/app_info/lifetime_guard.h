#pragma once
// Ties deferred callbacks to the life of what they call into. A callback runs through Run(), which
// holds the guard for the length of the call; Close() waits for a call running on another thread
// to return, and once it has returned no call of this guard starts again. The lock is recursive, so
// a callback may close its own guard (an ad destroyed from its own closed handler): the running
// call finishes and nothing after it runs.
#include <mutex>
#include <utility>

namespace platform {

class LifetimeGuard {
 public:
  /// Calls `f` unless the guard is closed; returns whether it ran.
  template <class F>
  bool Run(F&& f) {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    std::forward<F>(f)();
    return true;
  }
  void Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  bool closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
  }

 private:
  mutable std::recursive_mutex mutex_;
  bool closed_ = false;
};

}  // namespace platform
