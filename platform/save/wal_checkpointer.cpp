#include "platform/save/wal_checkpointer.h"

#include "engine/core/debug.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <system_error>

namespace platform {

WalCheckpointer::~WalCheckpointer() { Stop(); }

void WalCheckpointer::Configure(const std::filesystem::path& file, int pagesThreshold,
                                std::chrono::milliseconds interval, bool fullSync, std::string vfs) {
  Stop();
  std::lock_guard lock(mutex_);
  file_ = file;
  fullSync_ = fullSync;
  vfs_ = std::move(vfs);
  pagesThreshold_ = pagesThreshold > 0 ? pagesThreshold : 1;
  interval_ = interval.count() > 0 ? interval : std::chrono::milliseconds(1);
  started_ = false;
  stop_ = false;
  dirty_ = false;
  urgent_ = false;
}

void WalCheckpointer::OnCommit(int walPages) {
  std::lock_guard lock(mutex_);
  if (stop_ || file_.empty()) return;
  dirty_ = true;
  if (!started_) {
    started_ = true;
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error& e) {
      // The saves still work; the WAL just grows until the store is closed.
      engine::Debug::LogWarning(fmt::format("Could not start the save checkpoint thread: {}", e.what()));
      return;
    }
  }
  if (walPages >= pagesThreshold_ && !urgent_) {
    urgent_ = true;
    wake_.notify_one();
  }
}

void WalCheckpointer::Stop() {
  std::thread thread;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    thread = std::move(thread_);
  }
  wake_.notify_one();
  if (thread.joinable()) thread.join();
}

void WalCheckpointer::Run() {
  if (db_.Open(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, vfs_) != SQLITE_OK) {
    engine::Debug::LogWarning(fmt::format("Could not open {} for checkpoints: {}", file_.string(), db_.ErrorMessage()));
    return;
  }
  // Never wait for the game's connection: whatever cannot be done now, the next round does.
  sqlite3_busy_timeout(db_.Handle(), 0);
  db_.Exec(fullSync_ ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  db_.Exec("PRAGMA wal_autocheckpoint=0");
  // The value has to change: SQLite skips writing a row that stays the same.
  if (db_.Prepare("INSERT OR REPLACE INTO meta(name, value) VALUES('wal_generation', "
                  "coalesce((SELECT value FROM meta WHERE name = 'wal_generation'), 0) + 1)",
                  touch_) != SQLITE_OK) {
    engine::Debug::LogWarning(fmt::format("Save checkpoints for {}: {}", file_.string(), db_.ErrorMessage()));
  }

  std::unique_lock lock(mutex_);
  while (!stop_) {
    wake_.wait_for(lock, interval_, [this] { return stop_ || urgent_; });
    if (stop_ || !dirty_) continue;
    dirty_ = false;
    urgent_ = false;
    lock.unlock();
    if (Checkpoint()) StartNextWal();
    lock.lock();
  }
  lock.unlock();
  // Whatever is still in the WAL, closing the game's connection folds back.
  touch_.Finalize();
  db_.Close();
}

bool WalCheckpointer::Checkpoint() {
  int walFrames = 0;
  int copiedFrames = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_.Handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &walFrames, &copiedFrames);
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
    engine::Debug::LogWarning(fmt::format("Save checkpoint failed: {}", db_.ErrorMessage()));
    return false;
  }
  return rc == SQLITE_OK && walFrames > 0 && copiedFrames == walFrames;
}

// Once the WAL is all copied back, the next commit starts it over from the top, and SQLite syncs
// the new WAL header right then (it must, or an out-of-order write after a power cut could
// corrupt the file). A small commit made here takes that sync off the game's thread.
void WalCheckpointer::StartNextWal() {
  if (!touch_.IsPrepared()) return;
  const int rc = touch_.Step();
  touch_.Reset();
  if (rc != SQLITE_DONE && rc != SQLITE_BUSY) {
    engine::Debug::LogWarning(fmt::format("Save checkpoint could not restart the WAL: {}", db_.ErrorMessage()));
  }
}

}  // namespace platform
