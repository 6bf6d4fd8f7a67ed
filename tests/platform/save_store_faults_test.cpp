// What the save store does when the device or the files around the save let it down: a -wal
// that is not the save's, a second game on the same save, a folder that cannot be written, and
// failing reads, writes and fsyncs (through the fault-injecting VFS). In every case the progress
// on disk stays the last that was saved.
#include "platform/save/fault_vfs.h"
#include "platform/save/save_dump.h"
#include "platform/save/save_lock.h"
#include "platform/save/save_store.h"

#include "engine/core/debug.h"
#include "save_test_support.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fmt/format.h>

#include <chrono>
#include <sstream>
#include <string>

namespace {

using platform::SaveStore;
using platform::SaveStoreOptions;
namespace fault_vfs = platform::fault_vfs;

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path result = file;
  // += joins the text to the file name, giving "save.db-wal", where / would make it a file inside
  // a folder.
  result += suffix;
  return result;
}

// Checkpoints never come by themselves, so the WAL holds what a test saved.
SaveStoreOptions Slow(std::string vfs = {}) {
  SaveStoreOptions options;
  // 1 << 20 is 1048576 pages; neither that nor an hour is reached in a test. Closing the store
  // still folds the WAL into the file.
  options.checkpointPages = 1 << 20;
  options.checkpointInterval = std::chrono::hours(1);
  options.vfs = std::move(vfs);
  return options;
}

int StoredStage(const std::filesystem::path& file) {
  // Opens with default options, so what is read does not pass through the fault-injecting VFS. The
  // result is -1 both when the open fails and when the key is absent, and no test stores that
  // value.
  auto opened = SaveStore::Open(file);
  EXPECT_TRUE(opened) << opened.error;
  if (!opened) return -1;
  return opened.store->LoadOr("StageNum", -1);
}

std::string Integrity(const std::filesystem::path& file) {
  // Asks SQLite through a connection of its own, so the answer does not depend on the store under
  // test.
  save_test::RawDb raw(file);
  return raw.QueryText("PRAGMA integrity_check");
}

class SaveStoreFaultTest : public ::testing::Test {
 protected:
  SaveStoreFaultTest() { fault_vfs::Register(); }
  // An armed fault is not tied to one store, so it is cleared even when an ASSERT leaves the test
  // early; otherwise it could reach the next test.
  ~SaveStoreFaultTest() override { fault_vfs::Clear(); }
  save_test::ScratchDir dir_;
  engine::LogCapture log_;
};

// --- a -wal that is not the save's --------------------------------------------------------------

TEST_F(SaveStoreFaultTest, AWalFromAnotherSaveIsMovedAsideAndNeverApplied) {
  const auto mine = dir_ / "save.db";
  {
    // The store closes at the end of this block, so the foreign WAL copied in below meets no open
    // store and no WAL of the save's own.
    auto opened = SaveStore::Open(mine);
    ASSERT_TRUE(opened) << opened.error;
    opened.store->Save("StageNum", 5);
  }
  // Someone else's save, still open, with its progress in its WAL.
  std::filesystem::create_directories(dir_ / "other");
  // Slow keeps the 40 in the WAL, which stays on disk while this store is open. A checkpoint would
  // move the progress into the other save's main file.
  auto other = SaveStore::Open(dir_ / "other" / "save.db", Slow());
  ASSERT_TRUE(other) << other.error;
  other.store->Save("StageNum", 40);
  std::filesystem::copy_file(dir_ / "other" / "save.db-wal", WithSuffix(mine, "-wal"));

  auto opened = SaveStore::Open(mine);
  ASSERT_TRUE(opened) << opened.error;
  // A result of 40 would mean that the foreign WAL had been applied.
  EXPECT_EQ(opened.store->LoadOr("StageNum", -1), 5);
  ASSERT_TRUE(opened.walMovedAside.has_value());
  EXPECT_TRUE(std::filesystem::exists(*opened.walMovedAside));
  EXPECT_NE(opened.damage.find("from save"), std::string::npos) << opened.damage;
  EXPECT_FALSE(opened.movedAside.has_value()) << "the save itself is sound and stays";
  EXPECT_TRUE(log_.ContainsFragment("does not belong to it"));
}

TEST_F(SaveStoreFaultTest, AWalOlderThanItsFileIsMovedAside) {
  const auto file = dir_ / "save.db";
  const auto kept = dir_ / "old-wal";
  {
    auto opened = SaveStore::Open(file, Slow());
    ASSERT_TRUE(opened) << opened.error;
    opened.store->Save("StageNum", 2);
    // The copy is taken between two saves, so it holds stage 2 and knows nothing of 3 and 4.
    std::filesystem::copy_file(WithSuffix(file, "-wal"), kept);
    opened.store->Save("StageNum", 3);
    opened.store->Save("StageNum", 4);
  }  // closing folds everything into the file and removes the WAL
  // This WAL does come from the same save, so its origin alone cannot rule it out. Applying it
  // would take the stage from 4 back to 2.
  std::filesystem::copy_file(kept, WithSuffix(file, "-wal"));

  auto opened = SaveStore::Open(file);
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_EQ(opened.store->LoadOr("StageNum", -1), 4);
  EXPECT_TRUE(opened.walMovedAside.has_value());
}

TEST_F(SaveStoreFaultTest, TheSavesOwnWalLeftByAKillIsApplied) {
  const auto file = dir_ / "save.db";
  {
    auto opened = SaveStore::Open(file, Slow());
    ASSERT_TRUE(opened) << opened.error;
    opened.store->Save("StageNum", 9);
    // As if killed: copy the file and its WAL while the store still has them open.
    std::filesystem::create_directories(dir_ / "copy");
    // No save comes between the two copies and Slow rules out a checkpoint, so the file and the
    // WAL fit together as a kill would leave them.
    std::filesystem::copy_file(file, dir_ / "copy" / "save.db");
    std::filesystem::copy_file(WithSuffix(file, "-wal"), dir_ / "copy" / "save.db-wal");
  }
  auto opened = SaveStore::Open(dir_ / "copy" / "save.db");
  ASSERT_TRUE(opened) << opened.error;
  // The 9 was saved with checkpoints held off, so it is found only if the WAL next to the copy is
  // applied.
  EXPECT_EQ(opened.store->LoadOr("StageNum", -1), 9);
  EXPECT_FALSE(opened.walMovedAside.has_value());
}

// --- two games on one save --------------------------------------------------------------------

TEST_F(SaveStoreFaultTest, ASecondGameFindsTheSaveInUseAndOnlyReadsIt) {
  const auto file = dir_ / "save.db";
  // The lock is a separate object from the store, and the game that means to write takes it before
  // opening the save.
  platform::SaveLock first = platform::SaveLock::Acquire(file);
  ASSERT_EQ(first.state(), platform::SaveLock::State::Held) << first.error();
  auto running = SaveStore::Open(file);
  ASSERT_TRUE(running) << running.error;
  running.store->Save("StageNum", 12);

  // Both requests come from the same process, and the second must still be refused.
  platform::SaveLock second = platform::SaveLock::Acquire(file);
  EXPECT_EQ(second.state(), platform::SaveLock::State::InUse);
  EXPECT_EQ(second.error(), platform::kSaveInUseMessage);
  // The reason passed in here is what SaveProblem gives back once a save has been refused.
  auto reader = SaveStore::OpenForReading(file, platform::kSaveInUseMessage);
  ASSERT_TRUE(reader) << reader.error;
  EXPECT_EQ(reader.store->LoadOr("StageNum", -1), 12);
  EXPECT_FALSE(reader.store->Save("StageNum", 1));
  EXPECT_EQ(reader.store->SaveProblem(), platform::kSaveInUseMessage);
  EXPECT_EQ(running.store->LoadOr("StageNum", -1), 12);

  // Assigning a new lock releases the old one, so the save becomes free although the variable
  // still holds a lock on another file.
  first = platform::SaveLock::Acquire(dir_ / "elsewhere.db");  // lets go of the first save
  EXPECT_EQ(platform::SaveLock::Acquire(file).state(), platform::SaveLock::State::Held);
}

// --- a folder that cannot be written ------------------------------------------------------------

TEST_F(SaveStoreFaultTest, AReadOnlyFolderPlaysTheReadableSaveAndNeverTouchesIt) {
  const auto file = dir_ / "save.db";
  {
    auto opened = SaveStore::Open(file);
    ASSERT_TRUE(opened) << opened.error;
    opened.store->Save("StageNum", 7);
  }
  // Taken after the store has closed, so the bytes are final. The list of names catches files that
  // a later open might leave beside the save.
  const std::string before = save_test::ReadBytes(file);
  const auto namesBefore = save_test::FileNames(dir_.path());

  // The VFS plays the read-only folder, so the test does not rest on permission bits, which would
  // not stop a privileged user.
  fault_vfs::SetReadOnly(true);
  auto opened = SaveStore::Open(file, Slow(fault_vfs::kName));
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_TRUE(opened.readOnly);
  EXPECT_TRUE(opened.store->IsReadOnly());
  EXPECT_EQ(opened.store->LoadOr("StageNum", -1), 7);
  EXPECT_FALSE(opened.store->Save("StageNum", 0));
  EXPECT_FALSE(opened.store->DeleteKey("StageNum"));
  EXPECT_NE(opened.store->SaveProblem().find("cannot be written"), std::string::npos) << opened.store->SaveProblem();
  // Closed before the comparison, so that a write made while closing would show as well.
  opened.store->Close();
  fault_vfs::SetReadOnly(false);

  EXPECT_EQ(save_test::ReadBytes(file), before);
  EXPECT_EQ(save_test::FileNames(dir_.path()), namesBefore);
}

TEST_F(SaveStoreFaultTest, AReadOnlyFolderWithNoSaveYetGivesNoStoreAndMakesNothing) {
  fault_vfs::SetReadOnly(true);
  auto opened = SaveStore::Open(dir_ / "save.db", Slow(fault_vfs::kName));
  EXPECT_FALSE(opened);
  EXPECT_NE(opened.error.find("cannot be written"), std::string::npos) << opened.error;
  fault_vfs::SetReadOnly(false);
  // The folder must stay empty: a failed open may leave neither an empty database nor a WAL
  // behind.
  EXPECT_TRUE(save_test::FileNames(dir_.path()).empty());
}

TEST_F(SaveStoreFaultTest, StopSavingKeepsEveryLaterSaveOffTheDisk) {
  const auto file = dir_ / "save.db";
  auto opened = SaveStore::Open(file);
  ASSERT_TRUE(opened) << opened.error;
  opened.store->Save("StageNum", 30);
  // The text is the caller's own reason, and SaveProblem returns it unchanged.
  opened.store->StopSaving("\"CardDB\" could not be read");
  EXPECT_FALSE(opened.store->Save("StageNum", 0));
  EXPECT_EQ(opened.store->SaveProblem(), "\"CardDB\" could not be read");
  opened.store->Close();
  // Read back through a new store after closing, which shows that the refused 0 was not held back
  // and written on close.
  EXPECT_EQ(StoredStage(file), 30);
}

// --- failing calls -------------------------------------------------------------------------------

struct FaultCase {
  const char* name;
  fault_vfs::Fault fault;
  // The fsync case overrides this, because its fault is met only if a save really syncs to the
  // device.
  platform::Durability durability = platform::Durability::CrashSafe;
};

TEST_F(SaveStoreFaultTest, AFailedWriteIsReportedAndTheSaveOnDiskIsTheLastGoodOne) {
  using fault_vfs::Call;
  // In each fault the first number is how many matching calls pass before it strikes, and the
  // second how many then fail, with -1 for no end. The final flag asks for a write that is cut
  // short.
  const FaultCase cases[] = {
      {"disk full on the WAL", {Call::Write, fault_vfs::kWalFile, 0, -1, SQLITE_FULL, false}},
      {"I/O error on write", {Call::Write, fault_vfs::kAnyFile, 0, -1, SQLITE_IOERR_WRITE, false}},
      {"short write", {Call::Write, fault_vfs::kWalFile, 0, -1, SQLITE_FULL, true}},
      {"fsync fails", {Call::Sync, fault_vfs::kAnyFile, 0, -1, SQLITE_IOERR_FSYNC, false},
       platform::Durability::PowerLossSafe},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own file, so nothing one fault leaves behind can affect the next.
    const auto file = dir_ / (std::string(c.name) + ".db");
    SaveStoreOptions options = Slow(fault_vfs::kName);
    options.durability = c.durability;
    {
      auto opened = SaveStore::Open(file, options);
      ASSERT_TRUE(opened) << opened.error;
      // Saved before the fault is armed, so there is a known good state to fall back to.
      ASSERT_TRUE(opened.store->Save("StageNum", 3));
      EXPECT_TRUE(opened.store->SaveProblem().empty());
      fault_vfs::Arm(c.fault);
      EXPECT_FALSE(opened.store->Save("StageNum", 4));
      // 64 KiB takes up many database pages, so a save that needs more than one page is tried as
      // well.
      EXPECT_FALSE(opened.store->Save("Big", std::string(64 * 1024, 'x')));
      // Shows that the injected fault was really met and that the saves were not refused for some
      // other reason.
      EXPECT_GT(fault_vfs::Failures(), 0);
      EXPECT_NE(opened.store->SaveProblem().find("the last save failed"), std::string::npos);
      // Reading goes on: the game keeps playing what it has.
      EXPECT_EQ(opened.store->LoadOr("StageNum", -1), 3);
      // Cleared inside the block, because the store closes at its end and that close should run
      // without faults.
      fault_vfs::Clear();
    }
    EXPECT_EQ(Integrity(file), "ok");
    EXPECT_EQ(StoredStage(file), 3);
  }
}

TEST_F(SaveStoreFaultTest, AWriteThatWorksAgainClearsTheProblem) {
  auto opened = SaveStore::Open(dir_ / "save.db", Slow(fault_vfs::kName));
  ASSERT_TRUE(opened) << opened.error;
  // The count of 1 lets a single write fail: the first save meets it, the second goes through.
  fault_vfs::Arm({fault_vfs::Call::Write, fault_vfs::kAnyFile, 0, 1, SQLITE_FULL, false});
  EXPECT_FALSE(opened.store->Save("StageNum", 1));
  EXPECT_FALSE(opened.store->SaveProblem().empty());
  EXPECT_TRUE(opened.store->Save("StageNum", 2));
  EXPECT_TRUE(opened.store->SaveProblem().empty());
}

TEST_F(SaveStoreFaultTest, AnIoErrorOnReadIsAFailedLoadAndStopsEveryLaterSave) {
  const auto file = dir_ / "save.db";
  auto opened = SaveStore::Open(file, Slow(fault_vfs::kName));
  ASSERT_TRUE(opened) << opened.error;
  ASSERT_TRUE(opened.store->Save("StageNum", 8));
  {
    // A change by another connection makes the store read its pages again.
    save_test::RawDb raw(file);
    raw.Put("Other", "int", std::int64_t{1});
  }
  // Armed after the other connection's change, so the next load has to go to the file and meets
  // the error.
  fault_vfs::Arm({fault_vfs::Call::Read, fault_vfs::kAnyFile, 0, -1, SQLITE_IOERR_READ, false});
  auto loaded = opened.store->Load<int>("StageNum");
  EXPECT_EQ(loaded.status(), platform::LoadStatus::Failed) << loaded.error();
  // Not knowing what is stored, the store writes nothing more: a caller that took the failure for
  // a missing key would save its starting value over the progress.
  EXPECT_FALSE(opened.store->KeyExists("StageNum"));
  // The device works again from here, yet saving stays refused: the failed read is remembered by
  // the store, not asked of the disk each time.
  fault_vfs::Clear();
  EXPECT_FALSE(opened.store->Save("StageNum", 0));
  EXPECT_NE(opened.store->SaveProblem().find("could not be read"), std::string::npos);
  // Only writing is stopped. Reading recovers with the device and finds the old value.
  EXPECT_EQ(opened.store->LoadOr("StageNum", -1), 8);
  opened.store->Close();
  EXPECT_EQ(StoredStage(file), 8);
}

TEST_F(SaveStoreFaultTest, ACrashBetweenTheWalWriteAndTheCheckpointLosesNothing) {
  // skip 0: the checkpoint copies nothing; skip 1: it stops after one page (a torn copy).
  for (int copiedPages : {0, 1}) {
    SCOPED_TRACE(copiedPages);
    const auto file = dir_ / fmt::format("save{}.db", copiedPages);
    {
      auto opened = SaveStore::Open(file, Slow(fault_vfs::kName));
      ASSERT_TRUE(opened) << opened.error;
      ASSERT_TRUE(opened.store->Save("StageNum", 1));
      // 200 cards need more than one page, so with one page copied there is still something left
      // to fail on.
      ASSERT_TRUE(opened.store->Save("List", std::vector<save_test::Card>(200, save_test::Card{2, {1, 2}, {3}})));
      ASSERT_TRUE(opened.store->Save("StageNum", 6));
      // The WAL holds every save; folding it back into the file fails part way, as a crash would.
      fault_vfs::Arm({fault_vfs::Call::Write, fault_vfs::kMainFile, copiedPages, -1, SQLITE_IOERR_WRITE, false});
    }
    fault_vfs::Clear();
    EXPECT_EQ(Integrity(file), "ok");
    auto opened = SaveStore::Open(file);
    ASSERT_TRUE(opened) << opened.error;
    // The later of the two stage values must win, so the WAL is replayed to its end over whatever
    // the broken copy left.
    EXPECT_EQ(opened.store->LoadOr("StageNum", -1), 6);
    EXPECT_EQ(opened.store->Load<std::vector<save_test::Card>>("List").value().size(), 200u);
  }
}

}  // namespace

namespace {

// --- hostile values --------------------------------------------------------------------------

TEST_F(SaveStoreFaultTest, ADeeplyNestedRecordValueIsRefusedByTheLoaderAndTheDump) {
  const auto file = dir_ / "save.db";
  {
    auto opened = SaveStore::Open(file);
    ASSERT_TRUE(opened) << opened.error;
    opened.store->Save("StageNum", 2);
  }
  {
    save_test::RawDb raw(file);
    // Written past the store, whose own Save would not produce such a value. The brackets balance,
    // so only the depth is at fault.
    raw.Put("CardDB", "records", std::string(70000, '[') + std::string(70000, ']'));
  }
  auto opened = SaveStore::Open(file);
  ASSERT_TRUE(opened) << opened.error;
  auto loaded = opened.store->Load<std::vector<save_test::Card>>("CardDB");
  // BadValue, not Failed: the read itself worked and the content was refused.
  EXPECT_EQ(loaded.status(), platform::LoadStatus::BadValue);
  EXPECT_NE(loaded.error().find("nested deeper than"), std::string::npos) << loaded.error();
  opened.store->Close();

  std::ostringstream out, err;
  // The dump reports the refused value on err and goes on with the other keys on out, so one bad
  // record does not hide the rest.
  platform::DumpSave(file, out, err);
  EXPECT_NE(err.str().find("nested deeper than"), std::string::npos) << err.str();
  EXPECT_NE(out.str().find("\"StageNum\""), std::string::npos) << "the rest is still shown";
}

}  // namespace
