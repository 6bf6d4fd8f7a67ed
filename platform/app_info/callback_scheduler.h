#pragma once
// When and on which thread a local device service calls back.
//
// Threaded: the scheduler owns a worker thread; a task runs on it once its delay has passed, as a
// real SDK calls back on its own thread. Synchronous: nothing runs until the owner calls Pump() or
// AdvanceTime(), which run the due tasks on the calling thread on a virtual clock, ordered by due
// time and then by the order they were scheduled, so a seeded test replays exactly.
//
// Shutdown() (also run by the destructor) drops every pending task and waits for a running one to
// return; nothing runs after it. A task may shut down its own scheduler (a service destroyed from
// its own callback): the worker then finishes that task and exits on its own.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/app_info/lifetime_guard.h"

namespace platform {

enum class ServiceMode { Threaded, Synchronous };

class CallbackScheduler {
 public:
  /// `name` appears in log lines and names the worker thread.
  CallbackScheduler(ServiceMode mode, std::string name);
  ~CallbackScheduler();
  CallbackScheduler(const CallbackScheduler&) = delete;
  CallbackScheduler& operator=(const CallbackScheduler&) = delete;

  ServiceMode mode() const;
  /// Seconds on the scheduler's clock: real time since creation (threaded) or the virtual clock.
  double Now() const;

  /// Runs `task` once `delaySeconds` have passed (negative counts as 0). With a guard the task
  /// runs inside it and is skipped once the guard is closed. Ignored after Shutdown.
  void Schedule(double delaySeconds, std::function<void()> task, std::shared_ptr<LifetimeGuard> guard = nullptr);

  /// Synchronous mode: runs every task that is due now, including tasks those schedule for now;
  /// returns how many ran. Threaded mode: logs a warning and runs nothing.
  std::size_t Pump();
  /// Synchronous mode: moves the virtual clock forward by `seconds`, running the tasks that fall
  /// due on the way at their own time; returns how many ran.
  std::size_t AdvanceTime(double seconds);

  /// Tasks waiting to run.
  std::size_t pending() const;
  /// True on the worker thread, or inside Pump/AdvanceTime in synchronous mode.
  bool InCallbackThread() const;

  void Shutdown();
  bool isShutDown() const;

 private:
  struct State;
  static void RunWorker(std::shared_ptr<State> state);

  std::shared_ptr<State> state_;
  std::thread worker_;
};

}  // namespace platform
