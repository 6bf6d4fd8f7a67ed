#pragma once
// A SQLite VFS that passes everything to the default one and fails the calls it is told to: a
// full disk or an I/O error on write, an I/O error on read, a failed fsync, a short write, or a
// read-only file system. Tests open a save with SaveStoreOptions::vfs = fault_vfs::kName to see
// what the store and the game do when the device lets them down. Process-wide; not thread-aware
// beyond its counters being atomic, so tests arm it before the calls they aim at.
#include <string>

namespace platform::fault_vfs {

inline constexpr const char* kName = "hh-fault";

// Which files a fault applies to (a bit mask).
enum FileKind : unsigned {
  kMainFile = 1u << 0,
  kWalFile = 1u << 1,
  kJournalFile = 1u << 2,
  kAnyFile = kMainFile | kWalFile | kJournalFile,
};

enum class Call { Read, Write, Sync };

struct Fault {
  Call call = Call::Write;
  unsigned files = kAnyFile;
  int skip = 0;              // calls that still succeed before the first failure
  int times = -1;            // how many calls fail then; -1: every one after
  int code = 10;             // the SQLite result code handed back (SQLITE_IOERR)
  bool shortWrite = false;   // a write stores half its bytes before it fails
};

// Registers the VFS (once; later calls do nothing). Not the default VFS.
void Register();
// Replaces the armed fault (one at a time).
void Arm(const Fault& fault);
// Makes the folder and every file look read-only, as on a read-only mount.
void SetReadOnly(bool readOnly);
// Disarms everything.
void Clear();
// How many calls have failed since the last Clear.
int Failures();

}  // namespace platform::fault_vfs
