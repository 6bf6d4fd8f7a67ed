#pragma once
// Tells a -wal that belongs to its save from one that was copied or restored beside it. SQLite
// applies any well-formed WAL to any database, so a WAL from another save would turn the player's
// progress into someone else's without a word.
//
// Every save carries a random id and two counters in its meta table, on one page: "commits"
// (raised by a trigger on every change of kv) and "wal_generation" (raised by the checkpoint
// thread). So every WAL generation holds that page. Read once from the file alone and once with
// the WAL applied, the id must match and neither counter may go back.
#include "platform/save/sqlite_connection.h"

#include <filesystem>
#include <string>

namespace platform {

// Adds the id, the counters and the trigger to a save that lacks them (older files, new ones).
// The caller is in no transaction. Returns false with `error` on failure.
bool EnsureSaveIdentity(SqliteConnection& db, std::string& error);

enum class WalOwnership {
  NoWal,    // no -wal, or an empty one
  Belongs,  // nothing says otherwise (also when the file alone cannot be judged)
  Foreign,  // the WAL is not this file's: it must not be applied
};

struct WalOwnershipCheck {
  WalOwnership verdict = WalOwnership::NoWal;
  std::string detail;  // why it is foreign
};

// Reads only; leaves the WAL and the file as they are.
WalOwnershipCheck CheckWalOwnership(const std::filesystem::path& file, const std::string& vfs);

// Renames "<file>-wal" to "<file>-wal.foreign-<stamp>" (then "-2", ...) and removes "<file>-shm",
// which only indexes that WAL. Returns false with `error` when the WAL could not be moved.
bool MoveWalAside(const std::filesystem::path& file, const std::string& stamp, std::filesystem::path& movedTo,
                  std::string& error);

}  // namespace platform
