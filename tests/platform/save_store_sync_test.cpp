// Which thread pays for the fsyncs. fsync and fdatasync are wrapped for the whole test binary
// (SQLite calls them through the dynamic linker, so these definitions win); they only count
// while a test watches, and always pass the call on.
#include "platform/save/save_store.h"

#include "engine/core/debug.h"
#include "save_test_support.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

namespace sync_probe {

std::atomic<bool> watching{false};
std::thread::id watchedThread;
std::atomic<int> watchedThreadSyncs{0};
std::atomic<int> otherThreadWalSyncs{0};

void Record(int fd) {
  if (!watching.load(std::memory_order_acquire)) return;
  if (std::this_thread::get_id() == watchedThread) {
    ++watchedThreadSyncs;
    return;
  }
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[4096];
  const ssize_t length = readlink(link, target, sizeof target);
  if (length > 0 && std::string_view(target, static_cast<std::size_t>(length)).ends_with("-wal")) {
    ++otherThreadWalSyncs;
  }
}

// Counts from the calling thread, and the WAL syncs of every other thread.
class Watch {
 public:
  Watch() {
    watchedThread = std::this_thread::get_id();
    watchedThreadSyncs = 0;
    otherThreadWalSyncs = 0;
    watching.store(true, std::memory_order_release);
  }
  ~Watch() { watching.store(false, std::memory_order_release); }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;
};

}  // namespace sync_probe

extern "C" int fsync(int fd) {
  sync_probe::Record(fd);
  return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
  sync_probe::Record(fd);
  return static_cast<int>(syscall(SYS_fdatasync, fd));
}

namespace {

using platform::Durability;
using platform::SaveStore;
using platform::SaveStoreOptions;

std::vector<save_test::Card> SomeCards(int round) {
  return {{round, {1, 2, 3, 4, 5}, {0, 1, 0, 1, 0}}, {round + 1, {6, 7}, {2, 2}}};
}

TEST(SaveStoreSyncTest, CrashSafeSavesNeverSyncOnTheSavingThread) {
  engine::Debug::SetStderrEnabled(false);
  save_test::ScratchDir dir;
  SaveStoreOptions options;
  options.checkpointPages = 1;
  options.checkpointInterval = std::chrono::milliseconds(5);
  auto opened = SaveStore::Open(dir / "save.db", options);
  ASSERT_TRUE(opened) << opened.error;
  SaveStore& store = *opened.store;

  sync_probe::Watch watch;
  for (int round = 0; round < 6; ++round) {
    const int before = sync_probe::otherThreadWalSyncs;
    ASSERT_TRUE(round % 2 == 0 ? store.Save("StageNum", round) : store.Save("CardDB", SomeCards(round)));
    // A full round of the checkpoint thread syncs the WAL twice: before copying it back, and
    // when it starts the next WAL. Wait for both, so the next save meets a fully copied WAL:
    // that is when SQLite would make the saving thread start (and sync) a new one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sync_probe::otherThreadWalSyncs < before + 2 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_EQ(sync_probe::watchedThreadSyncs, 0);
  EXPECT_EQ(store.Load<int>("StageNum").value(), 4);
  EXPECT_EQ(store.Load<std::vector<save_test::Card>>("CardDB").value(), SomeCards(5));
}

TEST(SaveStoreSyncTest, PowerLossSafeSavesSyncBeforeReturning) {
  engine::Debug::SetStderrEnabled(false);
  save_test::ScratchDir dir;
  SaveStoreOptions options;
  options.durability = Durability::PowerLossSafe;
  auto opened = SaveStore::Open(dir / "save.db", options);
  ASSERT_TRUE(opened) << opened.error;

  sync_probe::Watch watch;
  constexpr int kSaves = 8;
  for (int round = 0; round < kSaves; ++round) {
    const int before = sync_probe::watchedThreadSyncs;
    ASSERT_TRUE(round % 2 == 0 ? opened.store->Save("StageNum", round)
                               : opened.store->Save("CardDB", SomeCards(round)));
    EXPECT_GT(sync_probe::watchedThreadSyncs, before) << "round " << round;
  }
}

}  // namespace
