/*
 * Keeps the game's values as rows of key, type name and value in one SQLite file. Open checks the
 * file, moves a damaged one aside, sets up the journal and hands out the store. Saves then go
 * through Impl::Write, and typed loads through Impl::ReadTyped, which compares the stored type
 * name before the column is decoded. One mutex in Impl guards the connection, its cached
 * statements and the unknown fields remembered from loaded record lists. Those fields are merged
 * back when the same list is saved again.
 */
#include "platform/save/save_store.h"

#include "engine/core/debug.h"
#include "platform/save/save_move_aside.h"
#include "platform/save/save_schema.h"
#include "platform/save/sqlite_connection.h"
#include "platform/save/wal_checkpointer.h"

#include <fmt/format.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <variant>

namespace platform {

using record_codec::Json;

namespace {

// Big enough for a session's saves between checkpoints, small enough that the WAL is
// truncated back after a burst of large saves.
constexpr const char* kJournalSizeLimit = "PRAGMA journal_size_limit=4194304";
// With the sleeps in RetrySoon this waits about two seconds: 10 tries of 20 microseconds, then
// 19990 of 100, is 1.9992 seconds plus the system's own delay in waking the thread.
constexpr int kBusyRetries = 20000;

// SQLite's own busy handler sleeps a millisecond or more per try; the lock is only ever held
// briefly by the checkpoint thread (or by the inspector), so look again soon.
int RetrySoon(void*, int attempt) {
  // Returning 0 makes SQLite give up, and the waiting call then fails with SQLITE_BUSY. attempt
  // starts at 0 for each new wait.
  if (attempt >= kBusyRetries) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(attempt < 10 ? 20 : 100));
  return 1;
}

using StoredValue = std::variant<std::int64_t, double, std::string_view>;

// A copy of one kv row that outlives the statement. columnType tells which one of integer, real
// and text was filled; the others keep their defaults. Text and blobs share the text member, so a
// reader has to look at columnType to tell them apart.
struct StoredRow {
  std::string type;
  int columnType = SQLITE_NULL;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string text;
};

const char* ColumnTypeName(int columnType) {
  switch (columnType) {
    case SQLITE_INTEGER: return "an integer";
    case SQLITE_FLOAT: return "a real number";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "a blob";
    default: return "null";
  }
}

// Resets a cached statement on every way out of a call.
class ResetOnExit {
 public:
  explicit ResetOnExit(SqliteStatement& statement) : statement_(statement) {}
  // A SELECT stopped on a row keeps its read transaction open until it is reset, which would hold
  // back checkpoints, and a statement has to be reset before new values can be bound.
  ~ResetOnExit() { statement_.Reset(); }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  SqliteStatement& statement_;
};

// Each entry belongs to one record of a list. [{}, {"a":1}] gives true, while [{}, null] gives
// false and need not be remembered.
bool HasUnknownMembers(const std::vector<Json>& unknown) {
  for (const Json& members : unknown) {
    if (members.is_object() && !members.empty()) return true;
  }
  return false;
}

// The result is false in every case, so a caller can log and leave with one return statement.
bool FailSave(std::string_view key, std::string_view why) {
  engine::Debug::LogError(fmt::format("Could not save \"{}\": {}", key, why));
  return false;
}

template <class T>
LoadResult<T> FailLoad(LoadStatus status, std::string message) {
  // A missing key is not logged, but its status and message still reach the caller.
  if (status != LoadStatus::Missing) engine::Debug::LogError(message);
  return LoadResult<T>::Failure(status, std::move(message));
}

template <class T>
LoadResult<T> BadValue(std::string_view key, std::string_view type, std::string_view why) {
  return FailLoad<T>(LoadStatus::BadValue, fmt::format("Could not load \"{}\": the stored {} {}", key, type, why));
}

}  // namespace

// The state behind a SaveStore. It lives on the heap, so moving the store leaves its address
// unchanged, which the WAL hook relies on because it holds a pointer to checkpointer. The
// connection is opened with NOMUTEX, so SQLite does no locking of its own for it and db, the
// cached statements and unknownFields must be used under mutex. file is set in Open before the
// store is handed out.
struct SaveStore::Impl {
  std::filesystem::path file;
  SaveStoreOptions options;
  std::mutex mutex;
  SqliteConnection db;
  // Prepared once, on first use.
  struct Cached {
    const char* sql;
    SqliteStatement statement;
  };
  Cached put{"INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)", {}};
  Cached get{"SELECT type, value FROM kv WHERE key = ?1", {}};
  Cached exists{"SELECT 1 FROM kv WHERE key = ?1", {}};
  Cached remove{"DELETE FROM kv WHERE key = ?1", {}};
  Cached keys{"SELECT key, type FROM kv ORDER BY key", {}};
  WalCheckpointer checkpointer;
  // For each key, one JSON value per record of the list last loaded, in the same order, holding
  // the members this game does not know. KeepUnknownFields fills it and SaveRecordText merges it
  // back; saving a plain value, deleting the key or closing the store drops it.
  std::unordered_map<std::string, std::vector<Json>> unknownFields;

  ~Impl() { Close(); }

  void Close() {
    // The order matters: the checkpointer stops before the hook that points at it is removed, and
    // the statements are finalized before the connection, which cannot fully close while they
    // exist. The destructor runs this again after an explicit Close, so each step has to bear
    // being repeated.
    checkpointer.Stop();
    for (Cached* cached : {&put, &get, &exists, &remove, &keys}) cached->statement.Finalize();
    if (db.IsOpen()) sqlite3_wal_hook(db.Handle(), nullptr, nullptr);
    // The last connection to close folds the WAL back and removes it.
    db.Close();
    unknownFields.clear();
  }

  // The prepared statement, or null (with `error`) if the store is closed or it does not prepare.
  SqliteStatement* Use(Cached& cached, std::string& error) {
    // Needs the mutex, as it may prepare the statement on the shared connection. A failed prepare
    // leaves nothing cached, so the next call tries again.
    if (!db.IsOpen()) {
      error = "the save store is closed";
      return nullptr;
    }
    if (!cached.statement.IsPrepared() && db.Prepare(cached.sql, cached.statement) != SQLITE_OK) {
      error = db.ErrorMessage();
      return nullptr;
    }
    return &cached.statement;
  }

  // Writes one value as its own (autocommit) transaction. The caller holds the mutex.
  bool Write(std::string_view key, std::string_view type, const StoredValue& value, std::string& error) {
    // The steps are chained through rc: the first bind that fails skips the rest and the Step.
    // Inside SaveTogether a transaction is already open, so the row joins that one and is kept or
    // dropped with it.
    SqliteStatement* insert = Use(put, error);
    if (insert == nullptr) return false;
    ResetOnExit reset(*insert);
    int rc = insert->BindText(1, key);
    if (rc == SQLITE_OK) rc = insert->BindText(2, type);
    if (rc == SQLITE_OK) {
      if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        rc = insert->BindInt64(3, *integer);
      } else if (const auto* real = std::get_if<double>(&value)) {
        rc = insert->BindDouble(3, *real);
      } else {
        rc = insert->BindText(3, std::get<std::string_view>(value));
      }
    }
    if (rc == SQLITE_OK) rc = insert->Step();
    if (rc != SQLITE_DONE) {
      // Taken while the statement is still unreset, since the guard resets it only on leaving the
      // function.
      error = rc == SQLITE_TOOBIG ? std::string("the value is too big") : db.ErrorMessage();
      return false;
    }
    return true;
  }

  // A value that is not a record list: it replaces whatever the key held, unknown fields too.
  bool SaveValue(std::string_view key, std::string_view type, const StoredValue& value) {
    std::string error;
    std::lock_guard lock(mutex);
    if (!Write(key, type, value, error)) return FailSave(key, error);
    // Done only after the write succeeded; on failure the old record list is still stored and its
    // unknown fields still belong to it.
    unknownFields.erase(std::string(key));
    return true;
  }

  // The caller holds the mutex. Columns are copied into row because SQLite's pointers to them are
  // valid only until the next step or reset. On Missing or Failed the row is left untouched, and
  // error is filled only for Failed.
  LoadStatus Read(std::string_view key, StoredRow& row, std::string& error) {
    SqliteStatement* select = Use(get, error);
    if (select == nullptr) return LoadStatus::Failed;
    ResetOnExit reset(*select);
    int rc = select->BindText(1, key);
    if (rc == SQLITE_OK) rc = select->Step();
    if (rc == SQLITE_DONE) return LoadStatus::Missing;
    if (rc != SQLITE_ROW) {
      error = db.ErrorMessage();
      return LoadStatus::Failed;
    }
    row.type = std::string(select->ColumnText(0));
    row.columnType = select->ColumnType(1);
    switch (row.columnType) {
      case SQLITE_INTEGER: row.integer = select->ColumnInt64(1); break;
      case SQLITE_FLOAT: row.real = select->ColumnDouble(1); break;
      case SQLITE_TEXT:
      case SQLITE_BLOB: row.text = std::string(select->ColumnText(1)); break;
      default: break;
    }
    return LoadStatus::Ok;
  }

  // Reads the row under `key` and checks it holds `wanted`. Returns false with `failure` filled.
  template <class T>
  static bool ReadTyped(Impl* impl, std::string_view key, std::string_view wanted, StoredRow& row,
                        LoadResult<T>& failure) {
    // Static and given a pointer so that the typed loads share this one check for a store that was
    // moved from.
    if (impl == nullptr) {
      failure = FailLoad<T>(LoadStatus::Failed, fmt::format("Could not load \"{}\": the save store is closed", key));
      return false;
    }
    std::string error;
    LoadStatus status;
    {
      // The lock covers only the read. Type checks, JSON parsing and messages work on the copied
      // row and do not hold up other threads.
      std::lock_guard lock(impl->mutex);
      status = impl->Read(key, row, error);
    }
    if (status == LoadStatus::Missing) {
      failure = FailLoad<T>(status, fmt::format("Could not load \"{}\": no such key", key));
      return false;
    }
    if (status != LoadStatus::Ok) {
      failure = FailLoad<T>(status, fmt::format("Could not load \"{}\": {}", key, error));
      return false;
    }
    // The type name is compared exactly, so a key saved as an int is refused by LoadFloat although
    // its number would convert.
    if (row.type != wanted) {
      failure = FailLoad<T>(LoadStatus::WrongType,
                            fmt::format("Could not load \"{}\": it is stored as {}, wanted {}", key, row.type, wanted));
      return false;
    }
    return true;
  }
};

SaveStore::SaveStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SaveStore::SaveStore(SaveStore&& other) noexcept = default;
SaveStore& SaveStore::operator=(SaveStore&& other) noexcept = default;
SaveStore::~SaveStore() = default;

// Runs in a fixed order: make the folder, check the file, move it aside and check again if
// damaged, choose the journal, make missing tables, then start checkpointing. Nothing that changes
// the layout or the journal mode happens before the check has passed. On failure the result has no
// store, but it may still carry movedAside and damage.
SaveOpenResult SaveStore::Open(const std::filesystem::path& file, SaveStoreOptions options) {
  SaveOpenResult result;
  // Moves the captured result out, so it has to be the last use of result. movedAside and damage
  // must be set before the call to reach the caller.
  auto fail = [&](std::string message) {
    engine::Debug::LogError(message);
    result.error = std::move(message);
    return std::move(result);
  };

  std::error_code folderError;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), folderError);
  if (folderError) {
    return fail(fmt::format("Could not make the save folder {}: {}", file.parent_path().string(),
                            folderError.message()));
  }

  auto impl = std::make_unique<Impl>();
  impl->file = file;
  impl->options = options;
  SqliteConnection& db = impl->db;

  // Runs a second time after a damaged file was moved away. The precheck comes first each time,
  // because merely opening a file that is no database could cost it its WAL.
  auto openAndCheck = [&]() -> SchemaCheck {
    SchemaCheck precheck = PrecheckSaveFile(file);
    // Empty goes on as well as Ready: SQLite then creates the file, and CheckSaveSchema reports
    // Empty again because it finds no tables.
    if (precheck.state == SchemaState::Damaged || precheck.state == SchemaState::Failed) return precheck;
    const int rc = db.Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    if (rc != SQLITE_OK) return {SchemaState::Failed, db.ErrorMessage()};
    sqlite3_busy_handler(db.Handle(), RetrySoon, nullptr);
    // Until the file has passed, closing must not fold a WAL into it (or delete that WAL).
    sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return CheckSaveSchema(db);
  };

  SchemaCheck check = openAndCheck();
  if (check.state == SchemaState::Damaged) {
    // Closed before the rename, so that no connection still holds the files being moved.
    // Checkpointing on close is still off here, so the WAL stays as it was and moves along with
    // the save.
    db.Close();
    const MoveAsideResult moved = MoveSaveAside(file, DamageStamp(std::time(nullptr)));
    if (!moved.ok) {
      // A name here despite the failure means the save itself was renamed and a companion file was
      // not.
      if (!moved.movedTo.empty()) result.movedAside = moved.movedTo;
      result.damage = check.detail;
      return fail(fmt::format("Save file {} is damaged ({}) and could not be moved aside: {}", file.string(),
                              check.detail, moved.error));
    }
    engine::Debug::LogError(fmt::format("Save file {} is damaged ({}); moved it to {} and started a fresh save",
                                        file.string(), check.detail, moved.movedTo.string()));
    result.movedAside = moved.movedTo;
    result.damage = check.detail;
    // The path is free now, so this normally ends as Empty and the tables are made further down.
    check = openAndCheck();
  }
  // Leaving here closes the connection with checkpointing on close still off, so a newer game's
  // WAL is not folded in.
  if (check.state == SchemaState::TooNew) {
    return fail(fmt::format("Save file {} was written by a newer game ({}); it was left as it is", file.string(),
                            check.detail));
  }
  if (check.state != SchemaState::Ready && check.state != SchemaState::Empty) {
    return fail(fmt::format("Could not open the save file {}: {}", file.string(), check.detail));
  }

  // The file has passed, so a normal close may fold the WAL back again.
  sqlite3_db_config(db.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

  std::string journalMode;
#ifdef __EMSCRIPTEN__
  // The web build's files live in memory and go to the browser's storage as a whole after each
  // save: a rollback journal keeps each save in the one file, and with no WAL there is no
  // checkpoint thread (that build has no threads).
  constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
  constexpr const char* kExpectedJournal = "delete";
#else
  constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
  constexpr const char* kExpectedJournal = "wal";
#endif
  if (db.PragmaText(kJournalMode, journalMode) != SQLITE_OK) {
    return fail(fmt::format("Could not open the save file {}: {}", file.string(), db.ErrorMessage()));
  }
  // Only a warning: saving works with another journal too. Later steps test the actual mode, not
  // the one asked for.
  if (journalMode != kExpectedJournal) {
    engine::Debug::LogWarning(
        fmt::format("Save file {}: this file system does not support WAL (journal mode {})", file.string(), journalMode));
  }
  // In WAL mode FULL syncs the log at each commit. NORMAL syncs it at checkpoints, so a power loss
  // can take the latest saves but does not corrupt the file.
  const bool fullSync = options.durability == Durability::PowerLossSafe;
  if (db.Exec(fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL") != SQLITE_OK ||
      db.Exec("PRAGMA wal_autocheckpoint=0") != SQLITE_OK || db.Exec(kJournalSizeLimit) != SQLITE_OK) {
    return fail(fmt::format("Could not set up the save file {}: {}", file.string(), db.ErrorMessage()));
  }
  // check holds the outcome of the last openAndCheck, so this serves a brand-new save as well as
  // one started after a damaged file was moved aside.
  if (check.state == SchemaState::Empty) {
    std::string error;
    if (!CreateSaveSchema(db, error)) {
      return fail(fmt::format("Could not set up the save file {}: {}", file.string(), error));
    }
  }

  if (journalMode == "wal") {
    impl->checkpointer.Configure(file, options.checkpointPages, options.checkpointInterval, fullSync);
    // Has to come after wal_autocheckpoint=0: SQLite builds automatic checkpoints on this same
    // hook, and setting them later would replace ours. It runs inside the committing call, so the
    // thread that saves is the one that calls OnCommit.
    sqlite3_wal_hook(
        db.Handle(),
        [](void* checkpointer, sqlite3*, const char*, int walPages) {
          static_cast<WalCheckpointer*>(checkpointer)->OnCommit(walPages);
          // Another code would make the statement report an error although its commit had already
          // happened.
          return SQLITE_OK;
        },
        &impl->checkpointer);
  }

  result.store.emplace(SaveStore(std::move(impl)));
  return result;
}

// XDG_DATA_HOME=/data gives /data/halohorns/save.db. Without it, HOME=/home/me gives
// /home/me/.local/share/halohorns/save.db. An unset or empty HOME falls back to the user's entry
// in the password database.
std::filesystem::path SaveStore::DefaultPath() {
  const std::filesystem::path tail = std::filesystem::path("halohorns") / "save.db";
  // A relative XDG_DATA_HOME is invalid and is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    return std::filesystem::path(xdg) / tail;
  }
  std::filesystem::path home;
  if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
    home = env;
  } else if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    home = entry->pw_dir;
  }
  // With no home at all the path is relative, so it depends on the working directory.
  if (home.empty()) return tail;
  return home / ".local" / "share" / tail;
}

// Only the inside is closed and impl_ stays, so later saves and loads report a closed store. A
// null impl_ belongs to a store that was moved from.
void SaveStore::Close() {
  if (impl_ == nullptr) return;
  std::lock_guard lock(impl_->mutex);
  impl_->Close();
}

bool SaveStore::IsOpen() const {
  if (impl_ == nullptr) return false;
  std::lock_guard lock(impl_->mutex);
  return impl_->db.IsOpen();
}

// The reference points into Impl and stays valid after Close; a store that was moved from gets a
// shared empty path.
const std::filesystem::path& SaveStore::File() const {
  static const std::filesystem::path none;
  return impl_ != nullptr ? impl_->file : none;
}

bool SaveStore::Save(std::string_view key, int value) {
  if (impl_ == nullptr) return FailSave(key, "the save store is closed");
  return impl_->SaveValue(key, kTypeInt, std::int64_t{value});
}

bool SaveStore::Save(std::string_view key, float value) {
  if (impl_ == nullptr) return FailSave(key, "the save store is closed");
  // SQLite would store NaN as NULL; refusing it here keeps a broken number out of the save.
  if (!std::isfinite(value)) return FailSave(key, "the float is not a finite number");
  // Each float is exactly representable as a double, so the stored number converts back to the
  // same float.
  return impl_->SaveValue(key, kTypeFloat, static_cast<double>(value));
}

bool SaveStore::Save(std::string_view key, bool value) {
  if (impl_ == nullptr) return FailSave(key, "the save store is closed");
  return impl_->SaveValue(key, kTypeBool, std::int64_t{value ? 1 : 0});
}

bool SaveStore::Save(std::string_view key, std::string_view value) {
  if (impl_ == nullptr) return FailSave(key, "the save store is closed");
  return impl_->SaveValue(key, kTypeString, value);
}

// Without this overload a string literal would choose the bool one, since pointer to bool is a
// built-in conversion and string_view needs a constructor. The null test comes first because a
// string_view must not be built from a null pointer.
bool SaveStore::Save(std::string_view key, const char* value) {
  if (value == nullptr) return FailSave(key, "the string is a null pointer");
  return Save(key, std::string_view(value));
}

// Stores a list that is already encoded as JSON text; count is its number of records. If unknown
// fields are remembered for the key, they are put back first, so that saving here does not strip
// what a newer game wrote.
bool SaveStore::SaveRecordText(std::string_view key, std::string text, std::size_t count) {
  if (impl_ == nullptr) return FailSave(key, "the save store is closed");
  std::lock_guard lock(impl_->mutex);
  const std::string keyText(key);
  // After a merge the entry stays in the map, so later saves of a list of the same length get the
  // fields again.
  if (auto found = impl_->unknownFields.find(keyText); found != impl_->unknownFields.end()) {
    std::vector<Json>& unknown = found->second;
    if (unknown.size() == count) {
      // Rare: only a list loaded from a newer game's save gets here, so a round trip through a
      // JSON document is fine.
      Json records = Json::parse(text, nullptr, /*allow_exceptions=*/false);
      if (!records.is_array() || records.size() != count) return FailSave(key, "the records did not encode");
      for (std::size_t i = 0; i < count; ++i) {
        if (!unknown[i].is_object()) continue;
        for (auto member = unknown[i].begin(); member != unknown[i].end(); ++member) {
          // What the game just encoded wins. With {"a":1,"b":2} remembered and {"a":5} encoded,
          // the record becomes a=5, b=2. Only the record's top-level members are compared.
          if (!records[i].contains(member.key())) records[i][member.key()] = member.value();
        }
      }
      // dump throws on text that is not valid UTF-8; caught here, it becomes an ordinary failed
      // save and the stored list stays unchanged.
      try {
        text = records.dump();
      } catch (const Json::exception& e) {
        return FailSave(key, fmt::format("the records do not encode: {}", e.what()));
      }
    } else {
      // With another length there is no telling which record the fields belonged to.
      engine::Debug::LogWarning(fmt::format(
          "Saving \"{}\": the list went from {} to {} records, so the fields this game does not know are dropped", key,
          unknown.size(), count));
      // Last in this branch, because unknown refers into the entry that is erased and the warning
      // still reads its size.
      impl_->unknownFields.erase(found);
    }
  }
  std::string error;
  if (!impl_->Write(key, kTypeRecords, StoredValue(std::string_view(text)), error)) return FailSave(key, error);
  return true;
}

bool SaveStore::FailRecordEncode(std::string_view key, std::size_t index, const record_codec::CodecError& error) {
  // An empty path means the error names no field, so the message gives only the record's index.
  if (error.path.empty()) return FailSave(key, fmt::format("record {}: {}", index, error.message));
  return FailSave(key, fmt::format("record {}, field \"{}\": {}", index, error.path, error.message));
}

std::string SaveStore::FailRecordDecode(std::string_view key, std::size_t index, const record_codec::CodecError& error) {
  std::string message =
      error.path.empty()
          ? fmt::format("Could not load \"{}\": record {}: {}", key, index, error.message)
          : fmt::format("Could not load \"{}\": record {}, field \"{}\": {}", key, index, error.path, error.message);
  // Logged here and also returned, so the caller has the same text to pass on.
  engine::Debug::LogError(message);
  return message;
}

void SaveStore::KeepUnknownFields(std::string_view key, std::vector<Json> unknown) {
  if (impl_ == nullptr) return;
  std::lock_guard lock(impl_->mutex);
  // A list without unknown fields still has to clear the entry, or fields from an earlier load
  // would be merged into the next save.
  if (HasUnknownMembers(unknown)) {
    impl_->unknownFields[std::string(key)] = std::move(unknown);
  } else {
    impl_->unknownFields.erase(std::string(key));
  }
}

LoadResult<int> SaveStore::LoadInt(std::string_view key) {
  StoredRow row;
  LoadResult<int> failure;
  if (!Impl::ReadTyped(impl_.get(), key, kTypeInt, row, failure)) return failure;
  if (row.columnType != SQLITE_INTEGER) {
    return BadValue<int>(key, kTypeInt, fmt::format("does not decode: found {}", ColumnTypeName(row.columnType)));
  }
  // SQLite integers have 64 bits: 2147483648 is stored without trouble but is one more than a
  // 32-bit int can hold, and a cast would change it silently.
  if (row.integer < INT_MIN || row.integer > INT_MAX) {
    return BadValue<int>(key, kTypeInt, fmt::format("{} does not fit an int", row.integer));
  }
  return LoadResult<int>::Success(static_cast<int>(row.integer));
}

LoadResult<float> SaveStore::LoadFloat(std::string_view key) {
  StoredRow row;
  LoadResult<float> failure;
  if (!Impl::ReadTyped(impl_.get(), key, kTypeFloat, row, failure)) return failure;
  double number = 0.0;
  if (row.columnType == SQLITE_FLOAT) {
    number = row.real;
  } else if (row.columnType == SQLITE_INTEGER) {
    // A whole number stored as an integer is accepted too, so 3 loads as 3.0.
    number = static_cast<double>(row.integer);
  } else {
    return BadValue<float>(key, kTypeFloat, fmt::format("does not decode: found {}", ColumnTypeName(row.columnType)));
  }
  // The range is tested before the cast, since converting a double beyond the float range is
  // undefined. 1e39 is finite as a double and is still refused.
  if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
    return BadValue<float>(key, kTypeFloat, fmt::format("{} does not fit a float", number));
  }
  return LoadResult<float>::Success(static_cast<float>(number));
}

LoadResult<bool> SaveStore::LoadBool(std::string_view key) {
  StoredRow row;
  LoadResult<bool> failure;
  if (!Impl::ReadTyped(impl_.get(), key, kTypeBool, row, failure)) return failure;
  // Strict on purpose of decoding: a stored 2 is a bad value, not true.
  if (row.columnType != SQLITE_INTEGER || (row.integer != 0 && row.integer != 1)) {
    return BadValue<bool>(key, kTypeBool,
                          row.columnType == SQLITE_INTEGER
                              ? fmt::format("does not decode: {} is neither 0 nor 1", row.integer)
                              : fmt::format("does not decode: found {}", ColumnTypeName(row.columnType)));
  }
  return LoadResult<bool>::Success(row.integer == 1);
}

LoadResult<std::string> SaveStore::LoadString(std::string_view key) {
  StoredRow row;
  LoadResult<std::string> failure;
  if (!Impl::ReadTyped(impl_.get(), key, kTypeString, row, failure)) return failure;
  if (row.columnType != SQLITE_TEXT) {
    return BadValue<std::string>(key, kTypeString,
                                 fmt::format("does not decode: found {}", ColumnTypeName(row.columnType)));
  }
  return LoadResult<std::string>::Success(std::move(row.text));
}

LoadResult<Json> SaveStore::LoadRecordArray(std::string_view key) {
  StoredRow row;
  LoadResult<Json> failure;
  if (!Impl::ReadTyped(impl_.get(), key, kTypeRecords, row, failure)) return failure;
  if (row.columnType != SQLITE_TEXT) {
    return BadValue<Json>(key, kTypeRecords, fmt::format("do not decode: found {}", ColumnTypeName(row.columnType)));
  }
  // With exceptions off, a syntax error yields a discarded value, which is tested next. The
  // array's elements are not looked at here, so their shape is still unchecked in the result.
  Json parsed = Json::parse(row.text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return BadValue<Json>(key, kTypeRecords, "are not valid JSON");
  if (!parsed.is_array()) {
    return BadValue<Json>(key, kTypeRecords,
                          fmt::format("do not decode: found {}, wanted a list", record_codec::JsonTypeName(parsed)));
  }
  return LoadResult<Json>::Success(std::move(parsed));
}

// Skips the check of the type name and turns whatever the column holds into text: integer 3 gives
// "3", real 0.5 gives "0.5", a blob gives its bytes and null gives an empty string.
LoadResult<std::string> SaveStore::LoadRawText(std::string_view key) {
  if (impl_ == nullptr) {
    return FailLoad<std::string>(LoadStatus::Failed, fmt::format("Could not load \"{}\": the save store is closed", key));
  }
  StoredRow row;
  std::string error;
  LoadStatus status;
  {
    std::lock_guard lock(impl_->mutex);
    status = impl_->Read(key, row, error);
  }
  if (status == LoadStatus::Missing) {
    return FailLoad<std::string>(status, fmt::format("Could not load \"{}\": no such key", key));
  }
  if (status != LoadStatus::Ok) return FailLoad<std::string>(status, fmt::format("Could not load \"{}\": {}", key, error));
  switch (row.columnType) {
    case SQLITE_INTEGER: return LoadResult<std::string>::Success(fmt::format("{}", row.integer));
    case SQLITE_FLOAT: return LoadResult<std::string>::Success(fmt::format("{}", row.real));
    case SQLITE_TEXT:
    case SQLITE_BLOB: return LoadResult<std::string>::Success(std::move(row.text));
    default: return LoadResult<std::string>::Success(std::string());
  }
}

bool SaveStore::KeyExists(std::string_view key) {
  if (impl_ == nullptr) return false;
  std::lock_guard lock(impl_->mutex);
  std::string error;
  SqliteStatement* exists = impl_->Use(impl_->exists, error);
  // Stays in place if the statement cannot be prepared, so that case is logged below. A false
  // result therefore means either no such key or a logged failure.
  int rc = SQLITE_MISUSE;
  if (exists != nullptr) {
    ResetOnExit reset(*exists);
    rc = exists->BindText(1, key);
    if (rc == SQLITE_OK) rc = exists->Step();
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) error = impl_->db.ErrorMessage();
  }
  if (rc != SQLITE_DONE) engine::Debug::LogError(fmt::format("Could not look up \"{}\": {}", key, error));
  return false;
}

// Wraps the saves made by the callback in one transaction, so that they are stored together or not
// at all. The callback returns false to give up; an empty function counts as that too.
bool SaveStore::SaveTogether(const std::function<bool()>& saves) {
  constexpr std::string_view kWhat = "(several keys saved together)";
  if (impl_ == nullptr) return FailSave(kWhat, "the save store is closed");
  {
    // Released before the callback runs: the saves inside it lock this same mutex, which is not
    // recursive, and would otherwise deadlock.
    std::lock_guard lock(impl_->mutex);
    if (!impl_->db.IsOpen()) return FailSave(kWhat, "the save store is closed");
    // SQLite does not nest BEGIN, so a SaveTogether inside the callback fails here and returns
    // false.
    if (impl_->db.Exec("BEGIN IMMEDIATE") != SQLITE_OK) return FailSave(kWhat, impl_->db.ErrorMessage());
  }
  // Each Save takes the lock itself; between them the transaction stays open.
  const bool wrote = saves && saves();
  std::lock_guard lock(impl_->mutex);
  if (!wrote) {
    impl_->db.Exec("ROLLBACK");
    engine::Debug::LogError("Saving several keys together failed; none of them was saved");
    return false;
  }
  if (impl_->db.Exec("COMMIT") != SQLITE_OK) {
    // Copied before the ROLLBACK, which would replace the message. The rollback is needed because
    // a failed COMMIT can leave the transaction open.
    const std::string why = impl_->db.ErrorMessage();
    impl_->db.Exec("ROLLBACK");
    return FailSave(kWhat, why);
  }
  return true;
}

bool SaveStore::DeleteKey(std::string_view key) {
  if (impl_ == nullptr) return false;
  std::lock_guard lock(impl_->mutex);
  std::string error;
  SqliteStatement* remove = impl_->Use(impl_->remove, error);
  if (remove != nullptr) {
    ResetOnExit reset(*remove);
    int rc = remove->BindText(1, key);
    if (rc == SQLITE_OK) rc = remove->Step();
    // DELETE also finishes normally when no row matched, so deleting a key that does not exist
    // counts as success.
    if (rc == SQLITE_DONE) {
      impl_->unknownFields.erase(std::string(key));
      return true;
    }
    error = impl_->db.ErrorMessage();
  }
  engine::Debug::LogError(fmt::format("Could not delete \"{}\": {}", key, error));
  return false;
}

// Lists keys with their type names in key order. If reading fails part way, the error is logged
// and the keys read so far are returned, so a short list alone does not reveal a failure.
std::vector<KeyInfo> SaveStore::Keys() {
  std::vector<KeyInfo> keys;
  if (impl_ == nullptr) return keys;
  std::lock_guard lock(impl_->mutex);
  std::string error;
  SqliteStatement* list = impl_->Use(impl_->keys, error);
  if (list != nullptr) {
    ResetOnExit reset(*list);
    int rc;
    while ((rc = list->Step()) == SQLITE_ROW) {
      keys.push_back({std::string(list->ColumnText(0)), std::string(list->ColumnText(1))});
    }
    if (rc == SQLITE_DONE) return keys;
    error = impl_->db.ErrorMessage();
  }
  engine::Debug::LogError(fmt::format("Could not list the saved keys: {}", error));
  return keys;
}

}  // namespace platform
