// Saving several keys as one: all of them land, or none does, even when the process is killed
// in the middle.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/debug.h"
#include "platform/save/save_store.h"
#include "save_test_support.h"

namespace {

using platform::SaveStore;

// Moves the store out of the result, so the caller owns it and its scope decides when the store
// closes.
SaveStore OpenAt(const std::filesystem::path& file) {
  auto opened = SaveStore::Open(file);
  EXPECT_TRUE(opened.store.has_value()) << opened.error;
  return std::move(*opened.store);
}

TEST(SaveTogether, WritesEveryKeyOrNone) {
  save_test::ScratchDir dir;
  SaveStore store = OpenAt(dir / "save.db");
  store.Save("a", 1);
  // The lambda's bool decides the batch: true from both saves keeps them, so a goes from 1 to 2
  // and b appears as 3.
  EXPECT_TRUE(store.SaveTogether([&] { return store.Save("a", 2) && store.Save("b", 3); }));
  EXPECT_EQ(store.Load<int>("a").value_or(0), 2);
  EXPECT_EQ(store.Load<int>("b").value_or(0), 3);

  engine::LogCapture log;
  // The save of 9 itself succeeds; it is the false returned afterwards that undoes it, so a must
  // read 2 again.
  EXPECT_FALSE(store.SaveTogether([&] { return store.Save("a", 9) && false; }));
  EXPECT_EQ(store.Load<int>("a").value_or(0), 2) << "rolled back";
  EXPECT_TRUE(log.ContainsFragment("none of them was saved"));
  EXPECT_FALSE(store.SaveTogether([&] { return store.SaveTogether([] { return true; }); })) << "no nesting";
  EXPECT_TRUE(store.Save("c", 4)) << "the store goes on after a failed batch";
  store.Close();
  SaveStore reopened = OpenAt(dir / "save.db");
  EXPECT_EQ(reopened.Load<int>("a").value_or(0), 2);
  EXPECT_EQ(reopened.Load<int>("c").value_or(0), 4);
}

TEST(SaveTogether, AKillInTheMiddleLeavesNoneOfTheKeys) {
  save_test::ScratchDir dir;
  const std::filesystem::path file = dir / "save.db";
  {
    // The inner scope closes the store before fork, because an open SQLite connection must not be
    // carried into a child process.
    SaveStore store = OpenAt(file);
    store.Save("a", 1);
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    SaveStore store = OpenAt(file);
    store.SaveTogether([&] {
      store.Save("a", 2);
      store.Save("b", 3);
      const char byte = 1;
      // The byte tells the parent that both saves have run and the batch is still open, so the
      // kill needs no guessed delay.
      if (write(fds[1], &byte, 1) != 1) _exit(3);
      for (;;) pause();  // killed here, before the rest of the batch
      return true;
    });
    _exit(0);
  }
  // With the parent's write end closed, read returns 0 instead of blocking forever if the child
  // dies before it writes.
  close(fds[1]);
  char byte = 0;
  ASSERT_EQ(read(fds[0], &byte, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(fds[0]);
  // Rules out a child that left through _exit, which would mean the batch was not cut short by the
  // kill.
  ASSERT_TRUE(WIFSIGNALED(status));
  SaveStore store = OpenAt(file);
  EXPECT_EQ(store.Load<int>("a").value_or(0), 1);
  EXPECT_FALSE(store.KeyExists("b"));
}

}  // namespace
