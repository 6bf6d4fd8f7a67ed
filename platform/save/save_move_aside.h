#pragma once
// Keeps a damaged save out of the way instead of overwriting it, so nothing the player had is
// lost and the file can still be looked at.
#include <ctime>
#include <filesystem>
#include <string>

namespace platform {

struct MoveAsideResult {
  bool ok = false;
  std::filesystem::path movedTo;  // the save's new name; its -wal/-shm/-journal sit beside it
  std::string error;
};

// "YYYYMMDD-HHMMSS" in local time.
std::string DamageStamp(std::time_t when);

// Renames `file` to "<name>.damaged-<stamp>" (with "-2", "-3"... if that name is taken) together
// with the SQLite files that belong to it. Fails rather than leave a companion file behind,
// since SQLite would apply a stray -wal to the fresh save made at the old name.
MoveAsideResult MoveSaveAside(const std::filesystem::path& file, const std::string& stamp);

}  // namespace platform
