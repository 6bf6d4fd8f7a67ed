#pragma once
// Folds the save's WAL back into the main file on a thread of its own, so the fsyncs a
// checkpoint needs never stall the game's frame. The thread has its own SQLite connection and
// starts with the first save, so opening the save to read it costs nothing extra.
#include "platform/save/sqlite_connection.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class WalCheckpointer {
 public:
  WalCheckpointer() = default;
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  // `fullSync` mirrors the game connection's synchronous setting.
  void Configure(const std::filesystem::path& file, int pagesThreshold, std::chrono::milliseconds interval,
                 bool fullSync, std::string vfs = {});
  // Told by the game's connection after each commit how many pages the WAL holds.
  void OnCommit(int walPages);
  // Joins the thread (it closes its connection). The game's connection folds back the rest on close.
  void Stop();

 private:
  void Run();
  // True when every frame in the WAL is now in the main file.
  bool Checkpoint();
  void StartNextWal();

  std::filesystem::path file_;
  bool fullSync_ = false;
  std::string vfs_;
  SqliteConnection db_;
  SqliteStatement touch_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  int pagesThreshold_ = 1;
  std::chrono::milliseconds interval_{1};
  bool started_ = false;
  bool stop_ = false;
  bool dirty_ = false;
  bool urgent_ = false;
};

}  // namespace platform
