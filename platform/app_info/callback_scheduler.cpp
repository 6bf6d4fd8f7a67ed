#include "platform/app_info/callback_scheduler.h"

#include <fmt/format.h>
#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/debug.h"

namespace platform {
namespace {

// A task that keeps scheduling itself for "now" would otherwise make Pump spin forever.
constexpr std::size_t kMaxTasksPerPump = 100000;
// Clock steps that add up to a delay (0.1 + 0.2 against 0.3) must reach it despite rounding.
constexpr double kClockSlack = 1e-9;

struct Task {
  std::function<void()> run;
  std::shared_ptr<LifetimeGuard> guard;
};

}  // namespace

struct CallbackScheduler::State {
  State(ServiceMode m, std::string n) : mode(m), name(std::move(n)) {}

  const ServiceMode mode;
  const std::string name;
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

  mutable std::mutex mutex;
  std::condition_variable wake;
  // Ordered by due time, then by scheduling order.
  std::map<std::pair<double, std::uint64_t>, Task> tasks;
  std::uint64_t nextSequence = 0;
  double virtualNow = 0.0;
  bool stopped = false;
  bool pumping = false;
  std::thread::id callbackThread;

  double ClockLocked() const {
    if (mode == ServiceMode::Synchronous) return virtualNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  void RunTask(Task& task) const {
    // A throwing callback would take the worker (and the process) down with it.
    try {
      if (task.guard) {
        task.guard->Run(task.run);
      } else {
        task.run();
      }
    } catch (const std::exception& e) {
      engine::Debug::LogError(fmt::format("{}: a callback threw: {}", name, e.what()));
    } catch (...) {
      engine::Debug::LogError(fmt::format("{}: a callback threw an unknown exception", name));
    }
  }
};

CallbackScheduler::CallbackScheduler(ServiceMode mode, std::string name)
    : state_(std::make_shared<State>(mode, std::move(name))) {
  if (mode == ServiceMode::Threaded) {
    worker_ = std::thread(&CallbackScheduler::RunWorker, state_);
#if defined(__linux__)
    // Thread names are limited to 15 characters; a clipped name still reads well in a debugger.
    pthread_setname_np(worker_.native_handle(), state_->name.substr(0, 15).c_str());
#endif
  }
}

CallbackScheduler::~CallbackScheduler() { Shutdown(); }

ServiceMode CallbackScheduler::mode() const { return state_->mode; }

double CallbackScheduler::Now() const {
  std::lock_guard lock(state_->mutex);
  return state_->ClockLocked();
}

void CallbackScheduler::Schedule(double delaySeconds, std::function<void()> task,
                                 std::shared_ptr<LifetimeGuard> guard) {
  if (!task) {
    engine::Debug::LogError(fmt::format("{}: an empty callback was not scheduled", state_->name));
    return;
  }
  Task entry{std::move(task), std::move(guard)};
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopped) return;  // `entry` is destroyed outside the lock
    const double due = state_->ClockLocked() + (delaySeconds > 0.0 ? delaySeconds : 0.0);
    state_->tasks.emplace(std::make_pair(due, state_->nextSequence++), std::move(entry));
  }
  state_->wake.notify_all();
}

std::size_t CallbackScheduler::Pump() { return AdvanceTime(0.0); }

std::size_t CallbackScheduler::AdvanceTime(double seconds) {
  State& s = *state_;
  if (s.mode != ServiceMode::Synchronous) {
    engine::Debug::LogWarning(fmt::format("{}: Pump and AdvanceTime drive the synchronous mode only; "
                                          "this service calls back on its own thread",
                                          s.name));
    return 0;
  }
  if (seconds < 0.0) {
    engine::Debug::LogError(fmt::format("{}: cannot move the clock back by {} s", s.name, -seconds));
    return 0;
  }
  std::unique_lock lock(s.mutex);
  if (s.pumping) {
    engine::Debug::LogWarning(fmt::format("{}: Pump called from inside one of its own callbacks; ignored", s.name));
    return 0;
  }
  s.pumping = true;
  s.callbackThread = std::this_thread::get_id();
  const double target = s.virtualNow + seconds;
  std::size_t ran = 0;
  while (!s.stopped && !s.tasks.empty() && s.tasks.begin()->first.first <= target + kClockSlack) {
    if (ran == kMaxTasksPerPump) {
      engine::Debug::LogError(fmt::format("{}: more than {} callbacks in one pump; the rest wait for the next",
                                          s.name, kMaxTasksPerPump));
      break;
    }
    auto first = s.tasks.begin();
    if (first->first.first > s.virtualNow) s.virtualNow = first->first.first;
    Task task = std::move(first->second);
    s.tasks.erase(first);
    lock.unlock();
    s.RunTask(task);
    task = {};  // released outside the lock: a task's captures may schedule or shut down
    ++ran;
    lock.lock();
  }
  if (target > s.virtualNow) s.virtualNow = target;
  s.pumping = false;
  s.callbackThread = {};
  return ran;
}

std::size_t CallbackScheduler::pending() const {
  std::lock_guard lock(state_->mutex);
  return state_->tasks.size();
}

bool CallbackScheduler::InCallbackThread() const {
  std::lock_guard lock(state_->mutex);
  return state_->callbackThread == std::this_thread::get_id();
}

void CallbackScheduler::Shutdown() {
  std::map<std::pair<double, std::uint64_t>, Task> dropped;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopped = true;
    dropped.swap(state_->tasks);
  }
  state_->wake.notify_all();
  if (worker_.joinable()) {
    if (worker_.get_id() == std::this_thread::get_id()) {
      // Shut down from one of our own callbacks: the worker holds its own share of the state and
      // exits once that callback returns.
      worker_.detach();
    } else {
      worker_.join();
    }
  }
  dropped.clear();
}

bool CallbackScheduler::isShutDown() const {
  std::lock_guard lock(state_->mutex);
  return state_->stopped;
}

// The worker holds its own share of the state, so it outlives a scheduler shut down from a callback.
void CallbackScheduler::RunWorker(std::shared_ptr<State> state) {
  State& s = *state;
  std::unique_lock lock(s.mutex);
  s.callbackThread = std::this_thread::get_id();
  while (!s.stopped) {
    if (s.tasks.empty()) {
      s.wake.wait(lock);
      continue;
    }
    const double wait = s.tasks.begin()->first.first - s.ClockLocked();
    if (wait > 0.0) {
      s.wake.wait_for(lock, std::chrono::duration<double>(wait));
      continue;
    }
    auto first = s.tasks.begin();
    Task task = std::move(first->second);
    s.tasks.erase(first);
    lock.unlock();
    s.RunTask(task);
    task = {};
    lock.lock();
  }
}

}  // namespace platform
