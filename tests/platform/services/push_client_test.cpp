// The local push client: start-up, the token, injected messages and analytics events.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "platform/push/local_push_client.h"
#include "tests/platform/services/service_test_support.h"

using namespace platform;
using service_test::Journal;
using service_test::QuietLog;
using Lines = std::vector<std::string>;

namespace {

// Checks that the push client starts, gives out a token, delivers injected messages and records
// analytics events. Messages are turned into one line of text and kept in a Journal, which the
// threaded test waits on and the synchronous tests read after moving the clock. Starting goes
// through CheckAndFixDependencies: until it succeeds there is no token, and injected messages are
// not delivered.
std::string Describe(const PushMessage& m) {
  if (!m.notification) return m.from + ": data only";
  return m.from + ": " + m.notification->title + " / " + m.notification->body;
}

TEST(PushClient, InjectedMessagesArriveOnTheClientsThread) {
  QuietLog log;
  PushOptions options;
  // The mode keeps its default, in which callbacks arrive on another thread; the short latency
  // keeps the real waiting brief.
  options.knobs.latencySeconds = 0.005;
  LocalPushClient push(options);
  Journal journal;
  push.CheckAndFixDependencies([&](DependencyStatus status) { journal.Add(std::string(DependencyStatusName(status))); });
  // The client starts on its own thread, so the app is looked at only after the status has
  // arrived.
  ASSERT_TRUE(journal.WaitForSize(1));
  EXPECT_EQ(journal.lines()[0], "Available");
  ASSERT_TRUE(push.DefaultApp());
  EXPECT_EQ(push.DefaultApp()->name, "[DEFAULT]");
  EXPECT_NE(push.DefaultApp()->options.find("com.halohorns.game"), std::string::npos);

  // Declared before the subscriptions, so these end first and no handler can write to a journal
  // that is gone.
  Journal tokens, messages;
  Subscription onToken = push.SubscribeTokenReceived([&](const std::string& token) { tokens.Add(token); });
  Subscription onMessage = push.SubscribeMessageReceived([&](const PushMessage& m) { messages.Add(Describe(m)); });
  push.InjectMessage("sender-1", "Stage ready", "A new stage is waiting.");
  // With neither title nor body the message carries no notification at all, which Describe prints
  // as "data only".
  push.InjectMessage("sender-2", std::nullopt, std::nullopt);
  ASSERT_TRUE(messages.WaitForSize(2));
  EXPECT_EQ(messages.lines(), (Lines{"sender-1: Stage ready / A new stage is waiting.", "sender-2: data only"}));
  ASSERT_TRUE(tokens.WaitForSize(1));
  EXPECT_EQ(tokens.lines()[0], *push.token());
  // Covers the status callback as well as tokens and messages: none of them may run on the thread
  // of the test.
  for (auto* j : {&journal, &tokens, &messages})
    for (std::thread::id id : j->threads()) EXPECT_NE(id, std::this_thread::get_id());

  push.LogEvent("Analytics test");
  // An event without a name is logged as a mistake and left out of loggedEvents.
  push.LogEvent("");
  EXPECT_EQ(push.loggedEvents(), (Lines{"Analytics test"}));
  EXPECT_TRUE(log.capture().Contains(engine::LogLevel::Log, "Analytics event: Analytics test"));
  EXPECT_TRUE(log.capture().ContainsFragment("needs a name"));
}

TEST(PushClient, UnavailableDependenciesKeepTheClientFromStarting) {
  QuietLog log;
  PushOptions options;
  options.mode = ServiceMode::Synchronous;
  options.knobs.dependencyStatus = DependencyStatus::UnavailableMissing;
  LocalPushClient push(options);
  std::optional<DependencyStatus> result;
  push.CheckAndFixDependencies([&](DependencyStatus status) { result = status; });
  Journal seen;
  // Subscribing is accepted although the client will not start; these handlers are here to show
  // that they stay silent.
  Subscription onToken = push.SubscribeTokenReceived([&](const std::string& token) { seen.Add(token); });
  Subscription onMessage = push.SubscribeMessageReceived([&](const PushMessage& m) { seen.Add(Describe(m)); });
  push.InjectMessage("sender", "Title", "Body");
  // Gives the failed start ample time, so the empty journal below does not come from a delay still
  // running.
  push.AdvanceTime(10.0);
  ASSERT_EQ(result, DependencyStatus::UnavailableMissing);
  EXPECT_EQ(DependencyStatusName(*result), "UnavailableMissing");
  EXPECT_FALSE(push.started());
  EXPECT_FALSE(push.DefaultApp());
  EXPECT_FALSE(push.token());
  EXPECT_EQ(seen.size(), 0u);
}

TEST(PushClient, EarlyMessagesWaitLateListenersCatchUpAndDroppedOnesHearNothing) {
  QuietLog log;
  PushOptions options;
  options.mode = ServiceMode::Synchronous;
  options.seed = 3;
  LocalPushClient push(options);
  // Injected before the start and before anyone listens, so the client has to hold both messages
  // until a handler exists.
  push.InjectMessage("early", "First", "One");
  push.InjectMessage("early", std::nullopt, "Two");
  push.CheckAndFixDependencies([](DependencyStatus) {});
  push.AdvanceTime(1.0);
  ASSERT_TRUE(push.token());
  // Takes a copy of the options and builds a new client each time, so an equal token can come only
  // from equal options.
  auto tokenFor = [](PushOptions o) {
    LocalPushClient other(o);
    other.CheckAndFixDependencies([](DependencyStatus) {});
    other.AdvanceTime(1.0);
    return other.token().value_or("");
  };
  EXPECT_EQ(tokenFor(options), *push.token()) << "the seed fixes the token";
  options.seed = 4;
  EXPECT_NE(tokenFor(options), *push.token());

  Journal messages, tokens;
  {
    Subscription onMessage = push.SubscribeMessageReceived([&](const PushMessage& m) { messages.Add(Describe(m)); });
    Subscription onToken = push.SubscribeTokenReceived([&](const std::string& token) { tokens.Add(token); });
    // Subscribing does not call the handlers directly; the held messages and the token are
    // delivered by this pump.
    push.Pump();
    // One of the two texts is enough for a notification. The missing title prints as nothing,
    // which leaves two spaces before the slash.
    EXPECT_EQ(messages.lines(), (Lines{"early: First / One", "early:  / Two"}));
    EXPECT_EQ(tokens.lines(), (Lines{*push.token()}));
  }
  // Both subscriptions ended with the block above, so the journal stays at the two early messages.
  push.InjectMessage("later", "Nobody", "listens");
  push.Pump();
  EXPECT_EQ(messages.size(), 2u);
}

}  // namespace
