// The machinery every local service calls back through: the scheduler's two modes and the
// thread-safe signal.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/app_info/callback_scheduler.h"
#include "platform/app_info/signal.h"
#include "tests/platform/services/service_test_support.h"

using namespace platform;
using service_test::Journal;
using service_test::QuietLog;
using Lines = std::vector<std::string>;

namespace {

// Checks the scheduler in both modes and the signal's rules for adding, removing and calling
// handlers; most tests write what ran into a Journal and compare its lines. In synchronous mode
// tasks run inside Pump or AdvanceTime, so a test controls both order and clock. In threaded mode
// a worker runs them, and the test has to wait on the journal before it reads a result. Refused
// calls and throwing callbacks are checked through the captured log.
TEST(CallbackScheduler, SynchronousTasksRunInDueOrderAtTheirOwnTime) {
  QuietLog log;
  CallbackScheduler scheduler(ServiceMode::Synchronous, "test");
  Journal journal;
  // The name is copied into the task because the parameter is gone once stamp returns. Now() is
  // read when the task runs, so the line shows the clock at that moment, with the six decimals of
  // std::to_string.
  auto stamp = [&](std::string name) { return [&, name] { journal.Add(name + "@" + std::to_string(scheduler.Now())); }; };
  scheduler.Schedule(0.3, stamp("c"));
  scheduler.Schedule(0.1, stamp("a"));
  scheduler.Schedule(0.1, stamp("b"));  // same time: scheduling order
  scheduler.Schedule(0.0, [&] {
    journal.Add("now");
    // A zero delay is due at the current time, so the pump already running picks this up and
    // counts it.
    scheduler.Schedule(0.0, [&] { journal.Add("chained now"); });  // runs in this same pump
    scheduler.Pump();  // re-entry is refused
  });
  EXPECT_EQ(journal.size(), 0u) << "nothing runs before the test pumps";
  // Two tasks are counted, "now" and the one it chained; the refused inner Pump adds none.
  EXPECT_EQ(scheduler.Pump(), 2u);
  // Steps that add up to a due time reach it despite rounding.
  scheduler.AdvanceTime(0.1);
  scheduler.AdvanceTime(0.2);
  EXPECT_EQ(journal.lines(), (Lines{"now", "chained now", "a@0.100000", "b@0.100000", "c@0.300000"}));
  EXPECT_TRUE(log.capture().ContainsFragment("Pump called from inside"));
  EXPECT_EQ(scheduler.AdvanceTime(-1.0), 0u);
  // In doubles 0.1 + 0.2 gives 0.30000000000000004, so the comparison needs its small tolerance.
  // It also shows that the negative step left the clock alone.
  EXPECT_DOUBLE_EQ(scheduler.Now(), 0.3);
}

TEST(CallbackScheduler, GuardsThrowingCallbacksAndShutdownStopWhatWouldRun) {
  QuietLog log;
  CallbackScheduler scheduler(ServiceMode::Synchronous, "test");
  Journal journal;
  auto guard = std::make_shared<LifetimeGuard>();
  scheduler.Schedule(0.0, [] { throw std::runtime_error("boom"); });
  scheduler.Schedule(0.0, [&] { journal.Add("after the throw"); });
  scheduler.Schedule(0.0, [&] { journal.Add("guarded"); }, guard);
  // The guard is tested when the task comes due, not when it is scheduled: it is open now and
  // closed by the time the clock reaches 1.0.
  scheduler.Schedule(1.0, [&] { journal.Add("guard closed by then"); }, guard);
  scheduler.Pump();
  guard->Close();
  // Due at 2.0 while the clock stops at 1.0 before Shutdown, so this one is still queued when the
  // scheduler stops.
  scheduler.Schedule(2.0, [&] { journal.Add("dropped by shutdown"); });
  scheduler.AdvanceTime(1.0);
  scheduler.Shutdown();
  scheduler.Schedule(0.0, [&] { journal.Add("after shutdown"); });
  // Would carry the clock past every due time above, so anything Shutdown had kept would show up
  // in the journal.
  scheduler.AdvanceTime(5.0);
  EXPECT_EQ(journal.lines(), (Lines{"after the throw", "guarded"}));
  EXPECT_TRUE(log.capture().Contains(engine::LogLevel::Error, "test: a callback threw: boom"));
  EXPECT_EQ(scheduler.pending(), 0u);
}

TEST(CallbackScheduler, ThreadedTasksRunOnTheWorkerAndAShutdownFromATaskDoesNotDeadlock) {
  QuietLog log;
  Journal journal;
  auto scheduler = std::make_unique<CallbackScheduler>(ServiceMode::Threaded, "test");
  // Scheduled first but due 20 ms later, so the journal order shows that the due time decides.
  scheduler->Schedule(0.02, [&] { journal.Add("later"); });
  scheduler->Schedule(0.0, [&] { journal.Add(scheduler->InCallbackThread() ? "worker" : "elsewhere"); });
  ASSERT_TRUE(journal.WaitForSize(2));
  EXPECT_EQ(journal.lines(), (Lines{"worker", "later"}));
  EXPECT_NE(journal.threads()[0], std::this_thread::get_id());
  EXPECT_FALSE(scheduler->InCallbackThread());

  // Hold the worker until both tasks are queued: the first one destroys the scheduler.
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  // Tasks are queued through a plain pointer because the worker resets the unique_ptr, and reading
  // it here at the same time would be a race.
  CallbackScheduler* raw = scheduler.get();
  // Without this gate the worker could destroy the scheduler before the last Schedule call,
  // leaving raw dangling.
  raw->Schedule(0.0, [opened] { opened.wait(); });
  raw->Schedule(0.0, [&] {
    // The destructor runs on the worker itself, which cannot join its own thread. The next line
    // still uses this closure's captures, so the running task has to outlive the scheduler.
    scheduler.reset();
    journal.Add("shut down from inside");
  });
  raw->Schedule(0.0, [&] { journal.Add("never"); });
  gate.set_value();
  ASSERT_TRUE(journal.WaitForSize(3));
  // A task that must not run gives nothing to wait for, so a wrong run gets 20 ms to appear.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(journal.lines().back(), "shut down from inside");
  EXPECT_EQ(journal.size(), 3u);
}

TEST(Signal, ARemovedHandlerIsNeverCalledAgainEvenMidDispatch) {
  QuietLog log;
  Signal<int> signal;
  Journal journal;
  // The first handler holds this by reference, because the id it removes is known only after the
  // second Add.
  SubscriptionId second = 0;
  signal.Add([&](int v) {
    journal.Add("first " + std::to_string(v));
    signal.Remove(second);  // removed during the dispatch: skipped by it
    signal.Add([&](int w) { journal.Add("added " + std::to_string(w)); });
  });
  second = signal.Add([&](int v) { journal.Add("second " + std::to_string(v)); });
  signal.Invoke(1);
  EXPECT_EQ(journal.lines(), (Lines{"first 1"})) << "added during a dispatch: not called by it";
  {
    const SubscriptionId id = signal.Add([&](int v) { journal.Add("scoped " + std::to_string(v)); });
    Subscription scoped = signal.Scoped(id);
    // InvokeOne reaches the one handler: no "first 2" appears in the journal.
    EXPECT_TRUE(signal.InvokeOne(id, 2));
  }
  signal.Invoke(3);
  // "added 3" comes from the handler added during Invoke(1); the one added during Invoke(3) is not
  // called by it. The scoped handler was removed at the end of its block.
  EXPECT_EQ(journal.lines(), (Lines{"first 1", "scoped 2", "first 3", "added 3"}));
  EXPECT_EQ(signal.Add(nullptr), 0u);
  EXPECT_FALSE(signal.Remove(999));
}

TEST(Signal, RemoveWaitsForACallRunningOnAnotherThread) {
  Signal<> signal;
  std::atomic<bool> inside{false}, finished{false};
  const SubscriptionId id = signal.Add([&] {
    inside = true;
    // Keeps the handler running long enough for Remove to be called in the middle of it.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    finished = true;
  });
  std::thread caller([&] { signal.Invoke(); });
  while (!inside) std::this_thread::yield();
  EXPECT_TRUE(signal.Remove(id));
  EXPECT_TRUE(finished) << "Remove returned while the handler was still running";
  // Joined before the signal and the flags go out of scope, and because destroying a joinable
  // std::thread ends the program.
  caller.join();
}

}  // namespace
