/*
 * Sits between SQLite and its default VFS: Open puts a FaultFile in front of the real file handle,
 * and later file calls reach the real methods through it. Read, Write and Sync first ask
 * ShouldFail, which matches the call and the file kind against the one armed Fault and counts it.
 * The read-only switch acts in Open, Delete and Access instead. Connections share one process-wide
 * State, and Register has to run before a database is opened under kName.
 */
#include "platform/save/fault_vfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace platform::fault_vfs {
namespace {

// The mutex guards the fault and its two counters; the atomics are read without it. failed counts
// failures since the last Arm, failures since the last Clear, so rearming keeps the total.
struct State {
  std::mutex mutex;
  Fault fault;
  bool armed = false;
  int seen = 0;
  int failed = 0;
  std::atomic<bool> readOnly{false};
  std::atomic<int> failures{0};
};

State& state() {
  static State s;
  return s;
}

// Looks up the default VFS. Register leaves this one non-default; as the default it would find
// itself here and forwarded calls would recurse forever.
sqlite3_vfs* Real() { return sqlite3_vfs_find(nullptr); }

// base has to stay first: SQLite only holds a sqlite3_file pointer, and the casts back to
// FaultFile rely on both sharing one address.
struct FaultFile {
  sqlite3_file base;
  unsigned kind;
  sqlite3_file* real;  // lives right after this struct
};

sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }

// True when this call is to fail (and counts it).
bool ShouldFail(Call call, unsigned kind, Fault& matched) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Calls of another kind or on other files return before the counters move, so skip and times
  // count matching calls only.
  if (!s.armed || s.fault.call != call || (s.fault.files & kind) == 0) return false;
  // With skip 2 and times 1, the first two matching calls pass, the third fails, and the fourth
  // passes again because failed has reached 1. A negative times sets no upper limit.
  if (s.seen++ < s.fault.skip) return false;
  if (s.fault.times >= 0 && s.failed >= s.fault.times) return false;
  ++s.failed;
  s.failures.fetch_add(1);
  matched = s.fault;
  return true;
}

int Close(sqlite3_file* f) {
  sqlite3_file* real = RealOf(f);
  const int rc = real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
  return rc;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  Fault fault;
  if (ShouldFail(Call::Read, reinterpret_cast<FaultFile*>(f)->kind, fault)) return fault.code;
  return RealOf(f)->pMethods->xRead(RealOf(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  Fault fault;
  if (ShouldFail(Call::Write, reinterpret_cast<FaultFile*>(f)->kind, fault)) {
    // A torn write: of a 4096-byte page the first 2048 bytes go to the file, and the caller still
    // gets the fault code. A one-byte write stores nothing.
    if (fault.shortWrite && amount > 1) RealOf(f)->pMethods->xWrite(RealOf(f), buffer, amount / 2, offset);
    return fault.code;
  }
  return RealOf(f)->pMethods->xWrite(RealOf(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealOf(f)->pMethods->xTruncate(RealOf(f), size); }
int Sync(sqlite3_file* f, int flags) {
  Fault fault;
  if (ShouldFail(Call::Sync, reinterpret_cast<FaultFile*>(f)->kind, fault)) return fault.code;
  return RealOf(f)->pMethods->xSync(RealOf(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); }
int Lock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag); }
// No memory-mapped reads: every page read goes through Read, where faults can find it.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 of the table: version 2 added the shared-memory calls that WAL uses, version 3 the
// Fetch pair. The entries are positional, so their order has to follow sqlite3_io_methods.
const sqlite3_io_methods kMethods = {
    3,         Close,   Read,     Write,      Truncate, Sync,  FileSize,   Lock,      Unlock,
    CheckReservedLock, FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
    Fetch,     Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* wrapper = reinterpret_cast<FaultFile*>(file);
  // Stays null on the failing returns below, which tells SQLite there is no open file to call
  // xClose on.
  wrapper->base.pMethods = nullptr;
  wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
  // Other files, such as temporary ones, get kind 0, which no mask matches, so faults never hit
  // them.
  wrapper->kind = (flags & SQLITE_OPEN_MAIN_DB) != 0  ? kMainFile
                  : (flags & SQLITE_OPEN_WAL) != 0    ? kWalFile
                  : (flags & SQLITE_OPEN_MAIN_JOURNAL) ? kJournalFile
                                                       : 0u;
  if (state().readOnly.load() && (flags & SQLITE_OPEN_READWRITE) != 0) {
    // As on a read-only mount: an existing file opens for reading, nothing new can be made.
    int exists = 0;
    // An unnamed file is a temporary one that would have to be created, so it is refused like a
    // journal or WAL.
    if (name == nullptr || wrapper->kind != kMainFile ||
        Real()->xAccess(Real(), name, SQLITE_ACCESS_EXISTS, &exists) != SQLITE_OK || exists == 0) {
      return SQLITE_CANTOPEN;
    }
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = Real()->xOpen(Real(), name, wrapper->real, flags, outFlags);
  if (rc == SQLITE_OK) wrapper->base.pMethods = &kMethods;
  else wrapper->real->pMethods = nullptr;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  if (state().readOnly.load()) return SQLITE_IOERR_DELETE;
  return Real()->xDelete(Real(), name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int what, int* out) {
  const int rc = Real()->xAccess(Real(), name, what, out);
  if (rc == SQLITE_OK && what == SQLITE_ACCESS_READWRITE && state().readOnly.load()) *out = 0;
  return rc;
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return Real()->xFullPathname(Real(), name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return Real()->xDlOpen(Real(), name); }
void DlError(sqlite3_vfs*, int size, char* out) { Real()->xDlError(Real(), size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return Real()->xDlSym(Real(), handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { Real()->xDlClose(Real(), handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return Real()->xRandomness(Real(), size, out); }
int Sleep(sqlite3_vfs*, int micros) { return Real()->xSleep(Real(), micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return Real()->xCurrentTime(Real(), out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return Real()->xGetLastError(Real(), size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return Real()->xCurrentTimeInt64(Real(), out); }

}  // namespace

void Register() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Initialising registers the built-in VFSes, so Real finds one. The struct below is static
    // because SQLite keeps the pointer to it.
    sqlite3_initialize();
    static sqlite3_vfs vfs;
    std::memset(&vfs, 0, sizeof vfs);
    sqlite3_vfs* real = Real();
    vfs.iVersion = 2;
    // SQLite allocates this many bytes per file: the wrapper, then room for the default VFS's own
    // handle, where Open points real.
    vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = kName;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&vfs, /*makeDflt=*/0);
  });
}

void Arm(const Fault& fault) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.fault = fault;
  s.armed = true;
  s.seen = 0;
  s.failed = 0;
}

// Takes effect at the next open, delete or writability check, so set it before opening the save.
void SetReadOnly(bool readOnly) { state().readOnly.store(readOnly); }

void Clear() {
  State& s = state();
  {
    std::lock_guard lock(s.mutex);
    s.armed = false;
    s.seen = 0;
    s.failed = 0;
  }
  s.readOnly.store(false);
  s.failures.store(0);
}

int Failures() { return state().failures.load(); }

}  // namespace platform::fault_vfs
