/*
 * Judges whether a WAL beside a save belongs to it by reading the save's id and counters twice,
 * first from the main file alone and then through the WAL, and comparing the two.
 * EnsureSaveIdentity must have stamped the save earlier, since a file without an id cannot be
 * compared. Doubt leaves the verdict at Belongs; Foreign needs positive evidence. MoveWalAside is
 * the separate step that takes a WAL out of SQLite's reach.
 */
#include "platform/save/wal_ownership.h"

#include "platform/save/save_schema.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <system_error>

namespace platform {
namespace {

// Appends to the file name itself with no separator, so "s.db" and "-wal" give "s.db-wal", the
// name SQLite looks for.
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

// What one connection sees in meta. A counter whose row is missing or not an integer counts as 0,
// so it can never make the other side look older.
struct Identity {
  std::string id;
  std::int64_t commits = 0;
  std::int64_t generation = 0;
};

// A missing table, a missing row and a value of another type all give nullopt. The name is bound
// without a copy, which is fine here because it outlives the local statement.
std::optional<std::int64_t> MetaNumber(SqliteConnection& db, const char* name) {
  SqliteStatement row;
  if (db.Prepare("SELECT value FROM meta WHERE name = ?1", row) != SQLITE_OK) return std::nullopt;
  if (row.BindText(1, name) != SQLITE_OK || row.Step() != SQLITE_ROW) return std::nullopt;
  if (row.ColumnType(0) != SQLITE_INTEGER) return std::nullopt;
  return row.ColumnInt64(0);
}

// The id and counters as this connection sees them; none when the file has no id (yet).
std::optional<Identity> ReadIdentity(SqliteConnection& db) {
  SqliteStatement row;
  if (db.Prepare("SELECT value FROM meta WHERE name = 'save_id'", row) != SQLITE_OK) return std::nullopt;
  if (row.Step() != SQLITE_ROW || row.ColumnType(0) != SQLITE_TEXT) return std::nullopt;
  Identity identity;
  // Copied into a string, since the view points into the row and dies with the statement.
  identity.id = std::string(row.ColumnText(0));
  identity.commits = MetaNumber(db, "commits").value_or(0);
  identity.generation = MetaNumber(db, "wal_generation").value_or(0);
  return identity;
}

// A file that is missing or whose size cannot be read counts as empty, which the caller takes as
// having no WAL.
bool NonEmpty(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  return !error && size > 0;
}

}  // namespace

bool EnsureSaveIdentity(SqliteConnection& db, std::string& error) {
  // The counter has to change: SQLite skips writing a row that stays the same, and then the
  // commit would not carry the page with the id.
  constexpr const char* kSql =
      "BEGIN IMMEDIATE;"
      "INSERT OR IGNORE INTO meta(name, value) VALUES('save_id', lower(hex(randomblob(16))));"
      "INSERT OR IGNORE INTO meta(name, value) VALUES('commits', 0);"
      "CREATE TRIGGER IF NOT EXISTS kv_count_insert AFTER INSERT ON kv BEGIN "
      "UPDATE meta SET value = value + 1 WHERE name = 'commits'; END;"
      "CREATE TRIGGER IF NOT EXISTS kv_count_delete AFTER DELETE ON kv BEGIN "
      "UPDATE meta SET value = value + 1 WHERE name = 'commits'; END;"
      "COMMIT;";
  // Both triggers and a numeric commits row mean the setup has run before. A failed query is
  // treated like an absent setup and falls through to the script, whose IF NOT EXISTS and OR
  // IGNORE keep whatever is already there, the id included.
  SqliteStatement present;
  if (db.Prepare("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN "
                 "('kv_count_insert', 'kv_count_delete')",
                 present) == SQLITE_OK &&
      present.Step() == SQLITE_ROW && present.ColumnInt64(0) == 2 && MetaNumber(db, "commits").has_value()) {
    return true;  // nothing to write: a read-only file stays untouched
  }
  // Ends the read that the stepped row still holds open before the write transaction begins.
  present.Finalize();
  if (db.Exec(kSql) != SQLITE_OK) {
    // The message is taken before the rollback, because the next call on the connection replaces
    // it.
    error = db.ErrorMessage();
    db.Exec("ROLLBACK");
    return false;
  }
  return true;
}

WalOwnershipCheck CheckWalOwnership(const std::filesystem::path& file, const std::string& vfs) {
  WalOwnershipCheck check;
  if (!NonEmpty(WithSuffix(file, "-wal"))) return check;
  // From here on, each early return means "leave the WAL in place".
  check.verdict = WalOwnership::Belongs;

  // The file alone: with immutable=1 SQLite neither reads nor touches the WAL.
  SqliteConnection alone;
  if (alone.OpenUri(SqliteFileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs) != SQLITE_OK) {
    return check;
  }
  const std::optional<Identity> own = ReadIdentity(alone);
  // A file that cannot be judged alone (no id yet, or torn by a crash in a checkpoint) needs its
  // WAL more than ever: leave it.
  if (!own) return check;
  const SchemaCheck aloneSchema = CheckSaveSchema(alone);
  alone.Close();
  if (aloneSchema.state != SchemaState::Ready) return check;

  SqliteConnection withWal;
  // Opened for writing because reading through a WAL needs its -shm index, which SQLite may have
  // to create.
  if (withWal.Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, vfs) != SQLITE_OK) return check;
  // Looking must not fold the WAL into the file.
  sqlite3_db_config(withWal.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(withWal.Handle(), 2000);
  const SchemaCheck walSchema = CheckSaveSchema(withWal);
  // The file has just passed the same check alone, so damage seen now comes from the WAL. Other
  // states short of Ready prove nothing and keep Belongs.
  if (walSchema.state == SchemaState::Damaged) {
    check.verdict = WalOwnership::Foreign;
    check.detail = fmt::format("the file is sound alone but not with its WAL ({})", walSchema.detail);
    return check;
  }
  if (walSchema.state != SchemaState::Ready) return check;
  const std::optional<Identity> seen = ReadIdentity(withWal);
  if (!seen) {
    check.verdict = WalOwnership::Foreign;
    check.detail = "the WAL takes away the save's id";
  } else if (seen->id != own->id) {
    check.verdict = WalOwnership::Foreign;
    // Equal counters are fine, as the WAL may hold nothing newer. With 12 commits in the file and
    // 9 through the WAL, the WAL would take the save back, so it is foreign.
    check.detail = fmt::format("the WAL is from save {}, the file is save {}", seen->id, own->id);
  } else if (seen->commits < own->commits || seen->generation < own->generation) {
    check.verdict = WalOwnership::Foreign;
    check.detail = fmt::format("the WAL is older than the file (change {} against {})", seen->commits, own->commits);
  }
  return check;
}

bool MoveWalAside(const std::filesystem::path& file, const std::string& stamp, std::filesystem::path& movedTo,
                  std::string& error) {
  const std::filesystem::path wal = WithSuffix(file, "-wal");
  const std::filesystem::path base = WithSuffix(wal, ".foreign-" + stamp);
  std::filesystem::path target = base;
  std::error_code failure;
  // symlink_status does not follow links, so even a dangling link counts as a taken name. The
  // names tried are the base, then "-2", "-3" and so on up to "-10000"; a free one matters because
  // a rename can replace an existing file.
  for (int counter = 2; std::filesystem::exists(std::filesystem::symlink_status(target, failure)); ++counter) {
    if (counter > 10000) {
      error = fmt::format("no free name beside {}", base.string());
      return false;
    }
    target = WithSuffix(base, fmt::format("-{}", counter));
  }
  std::filesystem::rename(wal, target, failure);
  if (failure) {
    error = fmt::format("could not rename {} to {}: {}", wal.string(), target.string(), failure.message());
    return false;
  }
  movedTo = target;
  // The index goes after the WAL has moved, so a failed rename leaves the pair together. A failure
  // to remove it is not reported: the WAL is already aside and the result stays true.
  std::filesystem::remove(WithSuffix(file, "-shm"), failure);
  return true;
}

}  // namespace platform
