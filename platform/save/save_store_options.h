#pragma once
// How hard each save pushes its bytes towards the disk, and when the WAL is folded back.
#include <chrono>
#include <string>

namespace platform {

enum class Durability {
  // A save survives the process being killed as soon as Save returns; a power loss may roll back
  // the last few saves (never damages the file). The main thread never waits for an fsync.
  CrashSafe,
  // Every save is fsynced before Save returns, so it survives a power loss too.
  PowerLossSafe,
};

struct SaveStoreOptions {
  Durability durability = Durability::CrashSafe;
  // The background thread folds the WAL back into the file once it holds this many pages...
  int checkpointPages = 128;
  // ...or this long after a save, whichever comes first.
  std::chrono::milliseconds checkpointInterval{2000};
  // The SQLite VFS to open the file through; empty is the default. Tests name a fault-injecting
  // one (platform/save/fault_vfs.h).
  std::string vfs;
};

}  // namespace platform
