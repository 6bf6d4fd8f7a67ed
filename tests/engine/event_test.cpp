// Multicast events and delegates.
#include <gtest/gtest.h>

#include "engine/core/event.h"
#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// Checks how a multicast event runs its handlers: in the order added, duplicates included, from a
// list fixed when the dispatch begins, and skipping those whose target object is gone. Listener
// writes its calls to a log shared by a test's listeners, so the log shows which handlers ran and
// in what order.
struct Listener : Behaviour {
  std::vector<std::string>* log = nullptr;
  std::string name;
  void OnA(int v) { log->push_back(name + ".A" + std::to_string(v)); }
  void OnB(int v) { log->push_back(name + ".B" + std::to_string(v)); }
};

}  // namespace

TEST(Events, DuplicatesRunTwiceAndRemovalTakesTheLastOccurrence) {
  HeadlessWorld w;
  std::vector<std::string> log;
  auto* x = w->CreateGameObject("x")->AddComponent<Listener>();
  x->log = &log;
  x->name = "x";
  auto* y = w->CreateGameObject("y")->AddComponent<Listener>();
  y->log = &log;
  y->name = "y";
  Event<int> e;
  e.AddMember(x, &Listener::OnA);
  e.AddMember(y, &Listener::OnA);
  e.AddMember(x, &Listener::OnA);
  e.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"x.A1", "y.A1", "x.A1"}));
  log.clear();
  // The handlers are x, y, x here. Removing the last x leaves x, y; removing the first would make
  // the next Invoke log y.A2 before x.A2.
  EXPECT_TRUE(e.RemoveMember(x, &Listener::OnA));
  EXPECT_FALSE(e.RemoveMember(x, &Listener::OnB)) << "another method of the same target is not equal";
  e.AddMember(x, &Listener::OnB);
  e.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"x.A2", "y.A2", "x.B2"}));
}

TEST(Events, ADispatchUsesTheListAsItWasWhenItBegan) {
  Event<> e;
  std::vector<std::string> log;
  Delegate<> second = Delegate<>::Function(+[] {});
  e.Add([&] {
    log.push_back("first");
    e.Add([&] { log.push_back("added during dispatch"); });
    // second logs nothing, so its removal shows only in size(): 3 handlers, plus 1 added, minus
    // this one, gives 3.
    e.Remove(second);
  });
  e.Add(second);
  e.Add([&] { log.push_back("third"); });
  e.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(e.size(), 3u);  // first, third, and the one added during the dispatch
  log.clear();
  e.Clear();
  e.Invoke();
  EXPECT_TRUE(log.empty());
}

TEST(Events, HandlersRemovedDuringADispatchStillRunInIt) {
  Event<> e;
  int ran = 0;
  auto bump = Delegate<>::Function(+[] {});
  // Only a lambda without captures converts to the function pointer that Function is given here,
  // so counted reaches ran through this static.
  static int* counter;
  counter = &ran;
  auto counted = Delegate<>::Function(+[] { ++*counter; });
  e.Add([&] { e.Remove(counted); });
  e.Add(counted);
  e.Invoke();
  EXPECT_EQ(ran, 1);
  e.Invoke();
  EXPECT_EQ(ran, 1);
  (void)bump;
}

TEST(Events, DelegatesToDestroyedObjectsAreSkipped) {
  HeadlessWorld w;
  std::vector<std::string> log;
  auto* x = w->CreateGameObject("x")->AddComponent<Listener>();
  x->log = &log;
  x->name = "x";
  Event<int> e;
  e.AddMember(x, &Listener::OnA);
  int boundCalls = 0;
  e.Add(Delegate<int>::Bound(x, [&](int) { ++boundCalls; }));
  // x dangles from here on, so the checks below read only the locals log and boundCalls.
  w->DestroyImmediate(&x->gameObject());
  e.Invoke(3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(boundCalls, 0);
}
