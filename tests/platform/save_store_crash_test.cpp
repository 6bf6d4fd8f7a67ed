// A child process saves in a loop and is SIGKILLed at a random moment; the save it leaves must
// open, pass integrity_check and hold every save the child had seen return.
#include "platform/save/save_store.h"

#include "engine/core/debug.h"
#include "save_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

namespace {

using platform::SaveStore;
using save_test::Card;

Card CardFor(int n) { return {n, {n, n + 1}, {n % 3}}; }

// Runs in the child: every round saves a counter and a list one longer, then reports the round
// number through the pipe. Checkpoints are made to happen often so the kill lands in them too.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& file, int reportFd) {
  platform::SaveStoreOptions options;
  options.checkpointPages = 4;
  options.checkpointInterval = std::chrono::milliseconds(1);
  auto opened = SaveStore::Open(file, options);
  if (!opened) _exit(3);
  std::vector<Card> list;
  for (std::int32_t round = 1; round < 1000000; ++round) {
    list.push_back(CardFor(round));
    if (!opened.store->Save("Counter", round) || !opened.store->Save("List", list)) _exit(4);
    if (write(reportFd, &round, sizeof round) != static_cast<ssize_t>(sizeof round)) _exit(5);
  }
  _exit(6);
}

std::int32_t LastReported(int readFd) {
  std::int32_t last = 0;
  std::int32_t round = 0;
  while (read(readFd, &round, sizeof round) == static_cast<ssize_t>(sizeof round)) last = round;
  return last;
}

TEST(SaveStoreCrashTest, SavesThatReturnedSurviveASigkillAtAnyMoment) {
  engine::Debug::SetStderrEnabled(false);
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayUs(0, 25000);

  constexpr int kRuns = 36;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    save_test::ScratchDir dir;
    const auto file = dir / "save.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveUntilKilled(file, fds[1]);
    }
    close(fds[1]);

    // Kill only once the child is saving, then at a random point of its loop.
    std::int32_t first = 0;
    const bool started = read(fds[0], &first, sizeof first) == static_cast<ssize_t>(sizeof first);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::int32_t reported = std::max(first, LastReported(fds[0]));
    close(fds[0]);
    ASSERT_TRUE(started) << "the child stopped before its first save, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child exited by itself: " << status;

    auto opened = SaveStore::Open(file);
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_FALSE(opened.movedAside.has_value()) << opened.damage;
    const auto counter = opened.store->Load<int>("Counter");
    const auto list = opened.store->Load<std::vector<Card>>("List");
    ASSERT_TRUE(counter) << counter.error();
    ASSERT_TRUE(list) << list.error();
    // The round after the last report may have landed whole or in part, never more.
    EXPECT_GE(counter.value(), reported);
    EXPECT_LE(counter.value(), reported + 1);
    const auto length = static_cast<int>(list.value().size());
    EXPECT_GE(length, reported);
    EXPECT_TRUE(length == counter.value() || length == counter.value() - 1) << length << " vs " << counter.value();
    for (int i = 0; i < length; ++i) {
      ASSERT_EQ(list.value()[i], CardFor(i + 1)) << "record " << i;
    }
    EXPECT_EQ(save_test::RawDb(file).QueryText("PRAGMA integrity_check"), "ok");
  }
}

}  // namespace
