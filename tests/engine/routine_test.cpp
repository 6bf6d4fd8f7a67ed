// Timed routines: every wait kind, nesting, and ending with their behaviour.
#include <gtest/gtest.h>

#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// Drives coroutines through a headless world one frame at a time and checks how far each one got.
// The small routines below write to the log of the Host that runs them, so a test reads progress
// from the entries and their order. Guard objects held inside endless routines count destructions,
// which shows whether stopping a routine also destroyed its suspended frame. A test starts a
// routine, which runs at once up to its first wait, then steps frames and compares the log or the
// count.
struct Host : Behaviour {
  std::vector<std::string> log;
};

// The two waits are different types, so a branch picks one instead of a conditional expression;
// either way one "done" follows the wait.
Routine Timed(Host* h, float seconds, bool realtime) {
  if (realtime) co_await WaitForSecondsRealtime{seconds};
  else co_await WaitForSeconds{seconds};
  h->log.push_back("done");
}

Routine Instant() { co_return; }

// Each child returns without waiting, so the loop never suspends for a frame and the entry is
// written before StartCoroutine returns.
Routine ManyInstantChildren(Host* h, int n) {
  for (int i = 0; i < n; ++i) co_await Instant();
  h->log.push_back("all children");
}

// Two waits put "child end" in the second frame after the start.
Routine Child(Host* h) {
  h->log.push_back("child start");
  co_await NextFrame{};
  co_await NextFrame{};
  h->log.push_back("child end");
}

Routine Parent(Host* h) {
  h->log.push_back("parent start");
  co_await Child(h);
  h->log.push_back("parent after child");
}

// Counts through a shared pointer because the count must outlive the coroutine frame that holds
// the guard. A copied Guard would count twice, so build it in place.
struct Guard {
  std::shared_ptr<int> destroyed;
  ~Guard() { ++*destroyed; }
};

// The loop has no exit, so the guard is destroyed only when the suspended frame itself is. One
// tick is logged at the start and one at each resume, giving 1 + n after n frames.
Routine Holding(std::shared_ptr<int> destroyed, Host* h) {
  Guard g{destroyed};
  for (;;) {
    h->log.push_back("tick");
    co_await NextFrame{};
  }
}

// Holds its own guard while awaiting a child with another, so a full clean-up counts 2.
Routine HoldingViaChild(std::shared_ptr<int> destroyed, Host* h) {
  Guard g{destroyed};
  co_await Holding(destroyed, h);
}

}  // namespace

TEST(Routines, RunSynchronouslyUpToTheFirstWait) {
  HeadlessWorld w;
  auto* h = w->CreateGameObject("h")->AddComponent<Host>();
  h->StartCoroutine(Parent(h));
  EXPECT_EQ(h->log, (std::vector<std::string>{"parent start", "child start"}));
  w.StepFrame();
  EXPECT_EQ(h->log.size(), 2u);
  // The second step ends the child, and the parent continues in that same frame without waiting
  // for a further one.
  w.StepFrame();
  EXPECT_EQ(h->log, (std::vector<std::string>{"parent start", "child start", "child end", "parent after child"}));
}

TEST(Routines, ScaledWaitsFreezeAtTimeScaleZeroWhileRealtimeWaitsRun) {
  HeadlessWorld w;
  auto* scaled = w->CreateGameObject("s")->AddComponent<Host>();
  auto* real = w->CreateGameObject("r")->AddComponent<Host>();
  scaled->StartCoroutine(Timed(scaled, 1.0f, false));
  real->StartCoroutine(Timed(real, 1.0f, true));
  // Both waits are already pending here, so the scale must act on running waits and not just on
  // new ones.
  w->time.set_timeScale(0.0f);
  w.StepSeconds(2.0);
  EXPECT_TRUE(scaled->log.empty());
  EXPECT_EQ(real->log.size(), 1u);
  w->time.set_timeScale(1.0f);
  // Steps slightly past the 1 second wait, so frame rounding cannot leave it just short.
  w.StepSeconds(1.1);
  EXPECT_EQ(scaled->log.size(), 1u);
}

TEST(Routines, SecondsWaitEndsInTheFirstFrameAtOrPastItsTime) {
  HeadlessWorld w(1, 0.1);
  auto* h = w->CreateGameObject("h")->AddComponent<Host>();
  h->StartCoroutine(Timed(h, 0.25f, false));
  // Two frames reach 0.2, still below 0.25; the third reaches 0.3 and ends the wait.
  w.StepFrames(2);
  EXPECT_TRUE(h->log.empty());
  w.StepFrame();  // time 0.3
  EXPECT_EQ(h->log.size(), 1u);
}

TEST(Routines, WaitUntilAndWaitWhileCheckEveryFrame) {
  HeadlessWorld w;
  auto* h = w->CreateGameObject("h")->AddComponent<Host>();
  bool flag = false;
  struct Runner {
    // A static member of a local struct can't capture the test's variables, so the flag comes in
    // as a pointer and must outlive the routine.
    static Routine Until(Host* host, bool* f) {
      co_await WaitUntil{[f] { return *f; }};
      host->log.push_back("until");
      co_await WaitWhile{[f] { return *f; }};
      host->log.push_back("while");
    }
  };
  h->StartCoroutine(Runner::Until(h, &flag));
  w.StepFrames(3);
  EXPECT_TRUE(h->log.empty());
  flag = true;
  w.StepFrame();
  // The second wait begins in this same frame with the flag still true, so it holds and "while" is
  // not logged yet.
  EXPECT_EQ(h->log, (std::vector<std::string>{"until"}));
  w.StepFrames(2);
  flag = false;
  w.StepFrame();
  EXPECT_EQ(h->log, (std::vector<std::string>{"until", "while"}));
}

TEST(Routines, ManyInstantChildrenDoNotGrowTheStack) {
  HeadlessWorld w;
  auto* h = w->CreateGameObject("h")->AddComponent<Host>();
  // If every finished child resumed its parent through a nested call, 200000 of them would exhaust
  // the stack. No frame is stepped, so all of them must finish inside StartCoroutine.
  h->StartCoroutine(ManyInstantChildren(h, 200000));
  EXPECT_EQ(h->log, (std::vector<std::string>{"all children"}));
}

TEST(Routines, EndWithTheirBehaviourAndCleanUp) {
  for (bool viaChild : {false, true}) {
    for (const char* how : {"destroy", "deactivate", "deactivate parent", "stop all"}) {
      HeadlessWorld w;
      GameObject* parent = w->CreateGameObject("parent");
      // The extra parent lets one case switch the object off from above, without touching its own
      // active flag.
      GameObject* go = w->CreateGameObject("h", &parent->transform());
      auto* h = go->AddComponent<Host>();
      auto destroyed = std::make_shared<int>(0);
      h->StartCoroutine(viaChild ? HoldingViaChild(destroyed, h) : Holding(destroyed, h));
      w.StepFrames(2);
      std::string what = how;
      if (what == "destroy") w->Destroy(go);
      else if (what == "deactivate") go->SetActive(false);
      else if (what == "deactivate parent") parent->SetActive(false);
      else h->StopAllCoroutines();
      w.StepFrames(2);
      // Via the child both guards must go: the outer routine's and the one in the awaited child.
      EXPECT_EQ(*destroyed, viaChild ? 2 : 1) << how << (viaChild ? " via child" : "");
      EXPECT_EQ(w->routines().Count(), 0u) << how;
      // After a destroy h dangles, so its log may be read only in the other cases.
      if (what != "destroy") {
        std::size_t ticks = h->log.size();
        w.StepFrames(3);
        EXPECT_EQ(h->log.size(), ticks) << how;
      }
    }
  }
}

TEST(Routines, KeepRunningWhileTheBehaviourIsDisabled) {
  HeadlessWorld w;
  auto* h = w->CreateGameObject("h")->AddComponent<Host>();
  auto destroyed = std::make_shared<int>(0);
  h->StartCoroutine(Holding(destroyed, h));
  h->set_enabled(false);
  w.StepFrames(3);
  // One tick from the start plus three frames: disabling the behaviour does not stop its routine,
  // unlike deactivating its object.
  EXPECT_EQ(h->log.size(), 4u);
}

TEST(Routines, StartingOnAnInactiveObjectIsRefused) {
  HeadlessWorld w;
  GameObject* go = w->CreateGameObject("h");
  auto* h = go->AddComponent<Host>();
  go->SetActive(false);
  Coroutine c = h->StartCoroutine(Parent(h));
  EXPECT_FALSE(c);
  // An empty log shows that the body was not entered at all, not even up to its first wait.
  EXPECT_TRUE(h->log.empty());
  EXPECT_TRUE(w.log().ContainsFragment("is inactive"));
}

TEST(Routines, StopCoroutineEndsOnlyThatRoutineAndAwaitingAStartedOneWaitsForIt) {
  HeadlessWorld w;
  auto* h = w->CreateGameObject("h")->AddComponent<Host>();
  auto destroyed = std::make_shared<int>(0);
  Coroutine first = h->StartCoroutine(Holding(destroyed, h));
  struct Waiter {
    static Routine Wait(Host* host, Coroutine c) {
      co_await c;
      host->log.push_back("first ended");
    }
  };
  h->StartCoroutine(Waiter::Wait(h, first));
  w.StepFrames(2);
  h->StopCoroutine(first);
  // Checked before any step: stopping destroys the routine's frame at once.
  EXPECT_EQ(*destroyed, 1);
  w.StepFrames(2);
  // A stopped routine counts as ended for whoever awaits it. The entry comes last because the
  // stopped one adds no more ticks.
  EXPECT_EQ(h->log.back(), "first ended");
}

TEST(Routines, ARoutineThatDestroysItsOwnObjectFinishesSafely) {
  HeadlessWorld w;
  GameObject* go = w->CreateGameObject("h");
  auto* h = go->AddComponent<Host>();
  struct SelfDestruct {
    static Routine Run(Host* host) {
      co_await NextFrame{};
      // The routine asks for its own owner's destruction while it is still executing, so neither
      // its frame nor the Host may be freed before it suspends again.
      host->world().Destroy(&host->gameObject());
      host->log.push_back("still here until the phase ends");
      co_await NextFrame{};
      host->log.push_back("never");
    }
  };
  h->StartCoroutine(SelfDestruct::Run(h));
  // Taken before stepping, since h dangles once the object is gone; its log can't be read then
  // either.
  Ref<Host> ref(h);
  w.StepFrames(3);
  EXPECT_FALSE(ref);
  EXPECT_EQ(w->routines().Count(), 0u);
}

TEST(Routines, AnExceptionEndsTheRoutineWithAnErrorLog) {
  HeadlessWorld w;
  auto* h = w->CreateGameObject("h")->AddComponent<Host>();
  struct Thrower {
    static Routine Run() {
      co_await NextFrame{};
      throw std::runtime_error("boom");
    }
  };
  h->StartCoroutine(Thrower::Run());
  // The exception is thrown on resume inside the step and must not escape it; the routine is
  // removed and the message ends up in the log.
  w.StepFrames(2);
  EXPECT_TRUE(w.log().Contains(LogLevel::Error, "A routine stopped on an exception: boom"));
  EXPECT_EQ(w->routines().Count(), 0u);
}
