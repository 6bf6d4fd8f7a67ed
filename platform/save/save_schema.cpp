/*
 * Decides in two stages whether a file can serve as a save, and makes the tables of a new one. The
 * first stage looks only at the file's status and leading bytes, so it can run before SQLite opens
 * anything. The second needs an open connection and goes from page integrity to table names,
 * version and columns. Both return the first finding that settles the matter, and Empty from the
 * second stage means the tables can be created.
 */
#include "platform/save/save_schema.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <fstream>
#include <set>
#include <system_error>

namespace platform {
namespace {

// Only these two codes speak against the file's content. Others, such as a busy lock or an I/O
// error, become Failed, so a passing fault does not get a good save treated as damaged.
bool IsDamageCode(int rc) { return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT; }

SchemaCheck FromError(int rc, SqliteConnection& db, std::string_view doing) {
  const std::string message = fmt::format("{}: {}", doing, db.ErrorMessage());
  return {IsDamageCode(rc) ? SchemaState::Damaged : SchemaState::Failed, message};
}

std::filesystem::path Companion(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

}  // namespace

SchemaCheck PrecheckSaveFile(const std::filesystem::path& file) {
  std::error_code statusError;
  const auto status = std::filesystem::status(file, statusError);
  const bool exists = std::filesystem::exists(status);
  if (exists && !std::filesystem::is_regular_file(status)) return {SchemaState::Failed, "it is not a regular file"};
  std::uintmax_t size = 0;
  if (exists) {
    std::error_code sizeError;
    size = std::filesystem::file_size(file, sizeError);
    if (sizeError) return {SchemaState::Failed, sizeError.message()};
  }
  if (size == 0 && exists) {
    // Files of /proc and the like say they are empty and yet have bytes.
    std::ifstream probe(file, std::ios::binary);
    char byte = 0;
    if (probe.read(&byte, 1)) size = 1;
  }
  if (size == 0) {
    // In WAL mode the file always holds its first page, so a -wal beside an empty file is
    // progress SQLite would throw away.
    const auto wal = Companion(file, "-wal");
    std::error_code walError;
    // file_size returns the largest possible value when it fails, which would pass the "> 0" test,
    // so walError has to be checked after it.
    if (std::filesystem::exists(wal, walError) && std::filesystem::file_size(wal, walError) > 0 && !walError) {
      return {SchemaState::Damaged, exists ? "the file is empty but its WAL is not" : "the file is missing but its WAL is not"};
    }
    return {SchemaState::Empty, {}};
  }
  // The explicit length keeps the zero byte that ends the 16-byte header; without it the view
  // would stop at 15.
  constexpr std::string_view kMagic("SQLite format 3\0", 16);
  char header[16] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(header, sizeof header)) {
    // End of file means fewer than 16 bytes were there, which no database has. Another read
    // failure says nothing about the content, so it is not called damage.
    if (!in.eof()) return {SchemaState::Failed, "the file cannot be read"};
    return {SchemaState::Damaged, "not a SQLite database (too short)"};
  }
  if (std::string_view(header, sizeof header) != kMagic) return {SchemaState::Damaged, "not a SQLite database"};
  return {SchemaState::Ready, {}};
}

SchemaCheck CheckSaveSchema(SqliteConnection& db) {
  SqliteStatement quickCheck;
  int rc = db.Prepare("PRAGMA quick_check(3)", quickCheck);
  if (rc != SQLITE_OK) return FromError(rc, db, "quick_check");
  std::string problems;
  while ((rc = quickCheck.Step()) == SQLITE_ROW) {
    std::string line(quickCheck.ColumnText(0));
    if (line == "ok") break;
    // SQLite heads the first problem with the schema name; the problems are what matter.
    constexpr std::string_view kHeading = "*** in database main ***";
    if (line.compare(0, kHeading.size(), kHeading) == 0) line.erase(0, kHeading.size());
    for (char& c : line) {
      if (c == '\n') c = ' ';
    }
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (!problems.empty()) problems += "; ";
    problems += line.substr(line.find_first_not_of(' '));
  }
  // The loop leaves rc at SQLITE_ROW when it breaks on "ok", so that counts as a normal end beside
  // SQLITE_DONE.
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return FromError(rc, db, "quick_check");
  quickCheck.Finalize();
  if (!problems.empty()) return {SchemaState::Damaged, fmt::format("quick_check: {}", problems)};

  SqliteStatement objects;
  // The escaped underscore is literal; a bare one would match any character. SQLite's own objects
  // are filtered out, so a database holding nothing else counts as Empty.
  rc = db.Prepare("SELECT name FROM sqlite_master WHERE name NOT LIKE 'sqlite!_%' ESCAPE '!'", objects);
  if (rc != SQLITE_OK) return FromError(rc, db, "reading the schema");
  std::set<std::string> names;
  while ((rc = objects.Step()) == SQLITE_ROW) names.emplace(objects.ColumnText(0));
  if (rc != SQLITE_DONE) return FromError(rc, db, "reading the schema");
  if (names.empty()) return {SchemaState::Empty, {}};
  if (names.count("meta") == 0 || names.count("kv") == 0) {
    return {SchemaState::Damaged, "the file holds other tables than a save"};
  }

  SqliteStatement version;
  rc = db.Prepare("SELECT value FROM meta WHERE name = 'schema_version'", version);
  if (rc != SQLITE_OK) return {SchemaState::Damaged, fmt::format("meta table: {}", db.ErrorMessage())};
  rc = version.Step();
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) return FromError(rc, db, "reading the schema version");
    return {SchemaState::Damaged, "no schema version"};
  }
  if (version.ColumnType(0) != SQLITE_INTEGER) return {SchemaState::Damaged, "the schema version is not a number"};
  const auto found = version.ColumnInt64(0);
  // Tested before the columns of kv, so a newer game's changed layout is reported as TooNew and
  // not as Damaged.
  if (found > kSaveSchemaVersion) {
    return {SchemaState::TooNew, fmt::format("schema version {} is newer than this game's {}", found, kSaveSchemaVersion)};
  }
  if (found < 1) return {SchemaState::Damaged, fmt::format("schema version {} is not valid", found)};

  // Preparing it is enough: SQLite checks the columns exist.
  SqliteStatement columns;
  rc = db.Prepare("SELECT key, type, value FROM kv LIMIT 0", columns);
  if (rc != SQLITE_OK) {
    // SQLITE_ERROR is what a missing column gives, so it counts as a wrong layout; other codes go
    // through the usual sorting.
    if (rc == SQLITE_ERROR) return {SchemaState::Damaged, fmt::format("kv table: {}", db.ErrorMessage())};
    return FromError(rc, db, "reading the kv table");
  }
  return {SchemaState::Ready, {}};
}

bool CreateSaveSchema(SqliteConnection& db, std::string& error) {
  auto fail = [&] {
    // Read before the ROLLBACK, which would replace the message.
    error = db.ErrorMessage();
    db.Exec("ROLLBACK");
    return false;
  };
  // IMMEDIATE takes the write lock at the start, not at the first write. The value columns have no
  // declared type, so SQLite keeps integers, reals and text as they were bound.
  if (db.Exec("BEGIN IMMEDIATE;"
              "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;") !=
      SQLITE_OK) {
    return fail();
  }
  SqliteStatement version;
  if (db.Prepare("INSERT INTO meta(name, value) VALUES('schema_version', ?1)", version) != SQLITE_OK ||
      version.BindInt64(1, kSaveSchemaVersion) != SQLITE_OK || version.Step() != SQLITE_DONE) {
    return fail();
  }
  version.Finalize();
  if (db.Exec("COMMIT") != SQLITE_OK) return fail();
  return true;
}

}  // namespace platform
