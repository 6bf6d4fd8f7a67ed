#pragma once
// Keeps the save folder in the browser's persistent storage. The folder is an IndexedDB-backed
// file system (mounted and loaded by the page's start-up script before the game opens the
// store); writes land in memory first. After each frame in which a file there changed (a save,
// the consent record, a damaged store moved aside), the folder is written back to IndexedDB,
// so a reload finds the progress. One write-back runs at a time; changes made meanwhile go in
// the next one; one that failed goes again a little later.
#include <cstdint>
#include <filesystem>

namespace app::web {

class SaveSync {
 public:
  /// The first Poll writes the folder back once: opening the store may already have changed it
  /// (a damaged file moved aside, a fresh store created).
  explicit SaveSync(std::filesystem::path folder) : folder_(std::move(folder)) {}

  /// Once a frame: starts a write-back when the folder changed since the last one.
  void Poll();
  /// Write-backs started so far (for the page's status line and the browser test).
  int started() const { return started_; }
  /// True when everything written to the folder is in the browser's storage: no change since
  /// the last write-back, none running, none waiting to go again after a failure.
  bool settled() const;

 private:
  std::uint64_t Fingerprint() const;

  std::filesystem::path folder_;
  std::uint64_t last_ = 0;
  int started_ = 0;
  double retryAt_ = 0;  // ms on emscripten_get_now(); 0: no failed write-back waiting
};

}  // namespace app::web
