#pragma once
// Timed routines: C++20 coroutines that wait between their steps.
//
//   engine::Routine Blink() {
//     for (;;) { Toggle(); co_await engine::WaitForSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink());
//
// A routine may only co_await the wait types below or another Routine (it then waits until that
// routine has finished). StartCoroutine runs it at once up to its first wait. A routine ends with
// the behaviour that started it: when the behaviour is destroyed or its object deactivated, the
// routine's frame (and those of the routines it waits for) are destroyed, so RAII cleans up.
//
// Routines are always resumed from the scheduler's loop, never from inside another routine's
// suspension, so a long chain of routines that finish at once cannot overflow the stack.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/coroutine_compat.h"
#include "engine/core/object.h"

namespace engine {

class Behaviour;
class Time;

/// Resume in the next frame, after Update.
struct NextFrame {};
/// Resume once `seconds` of scaled game time have passed (frozen at time scale 0).
struct WaitForSeconds {
  float seconds = 0;
};
/// Resume once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds = 0;
};
/// Resume at the end of the current frame, after rendering.
struct WaitForEndOfFrame {};
/// Resume after the next physics step.
struct WaitForFixedUpdate {};
/// Resume in the first frame (after the current one) in which the predicate is true.
struct WaitUntil {
  std::function<bool()> predicate;
};
/// Resume in the first frame (after the current one) in which the predicate is false.
struct WaitWhile {
  std::function<bool()> predicate;
};

class RoutineScheduler;
struct RoutineEntry;

/// What StartCoroutine returns; pass it to StopCoroutine, or co_await it to wait for it.
struct Coroutine {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Coroutine&) const = default;
};

enum class WaitKind : std::uint8_t { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, FixedUpdate, Until, While, Child };

class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    WaitKind kind;
    double duration = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h);
    void await_resume() const noexcept {}
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    RoutineEntry* entry = nullptr;
    Handle parent;
    WaitKind wait = WaitKind::None;
    double until = 0;
    std::uint64_t stamp = 0;
    std::function<bool()> predicate;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception();

    WaitAwaiter await_transform(NextFrame) { return {WaitKind::NextFrame, 0, nullptr}; }
    WaitAwaiter await_transform(WaitForSeconds w) { return {WaitKind::Seconds, w.seconds, nullptr}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) { return {WaitKind::SecondsRealtime, w.seconds, nullptr}; }
    WaitAwaiter await_transform(WaitForEndOfFrame) { return {WaitKind::EndOfFrame, 0, nullptr}; }
    WaitAwaiter await_transform(WaitForFixedUpdate) { return {WaitKind::FixedUpdate, 0, nullptr}; }
    /// Waits for a routine started elsewhere with StartCoroutine to finish.
    WaitAwaiter await_transform(Coroutine started);
    WaitAwaiter await_transform(const WaitUntil& w) { return {WaitKind::Until, 0, w.predicate}; }
    WaitAwaiter await_transform(const WaitWhile& w) { return {WaitKind::While, 0, w.predicate}; }
    ChildAwaiter await_transform(Routine&& child) { return {child.handle_}; }
    ChildAwaiter await_transform(Routine& child) { return {child.handle_}; }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  /// Gives up ownership of the frame (the scheduler takes it).
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

struct RoutineEntry {
  std::uint64_t id = 0;
  Routine::Handle root;
  Routine::Handle leaf;  // the innermost routine of the chain, the one that waits
  Behaviour* owner = nullptr;
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
};

/// Owns every running routine of a world and resumes them in the loop's phases.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  Coroutine Start(Routine routine, Behaviour* owner);
  void Stop(Coroutine c);
  void StopAll(const Behaviour* owner);
  void StopEverything();
  bool IsRunning(Coroutine c) const;
  std::size_t Count() const;

  /// Loop phases: after Update; after each physics step; at the end of the frame.
  void RunFrameWaits();
  void RunFixedWaits();
  void RunEndOfFrameWaits();

  // Stamps the waits use so that a wait begun during a pass resumes in a later pass.
  std::uint64_t frameStamp() const;
  std::uint64_t fixedStamp() const { return fixedPasses_; }
  std::uint64_t endOfFrameStamp() const { return endOfFramePasses_; }
  double scaledNow() const;
  double realNow() const;
  /// The chain of `entry` has a new innermost routine (a routine started waiting for a child).
  void SetLeaf(RoutineEntry* entry, Routine::Handle leaf) { entry->leaf = leaf; }
  /// Runs `h` as the entry's leaf until it suspends; used when a routine starts a child.
  void ResumeLeaf(RoutineEntry* entry);

 private:
  void Resume(RoutineEntry& entry);
  void Finish(RoutineEntry& entry);
  void Compact();
  bool Ready(const RoutineEntry& entry, WaitKind phase) const;
  void RunPass(WaitKind phase);

  const Time& time_;
  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  std::uint64_t nextId_ = 1;
  std::uint64_t fixedPasses_ = 0;
  std::uint64_t endOfFramePasses_ = 0;
  int passDepth_ = 0;
};

}  // namespace engine
