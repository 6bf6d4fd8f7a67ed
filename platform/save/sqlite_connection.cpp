/*
 * Owns one sqlite3 handle and passes failures back as SQLite result codes, with the text available
 * from ErrorMessage. Both ways of opening end in OpenUri, which drops any earlier connection
 * first, so a failed reopen leaves the object closed. Exec and Prepare answer SQLITE_MISUSE while
 * there is no handle.
 */
#include "platform/save/sqlite_connection.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <cctype>
#include <climits>
#include <system_error>
#include <utility>

namespace platform {

SqliteConnection::~SqliteConnection() { Close(); }

SqliteConnection::SqliteConnection(SqliteConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), openError_(std::move(other.openError_)) {}

SqliteConnection& SqliteConnection::operator=(SqliteConnection&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    openError_ = std::move(other.openError_);
  }
  return *this;
}

std::string SqliteFileUri(const std::filesystem::path& file) {
  std::error_code ignored;
  const std::string path = std::filesystem::absolute(file, ignored).string();
  std::string uri = "file:";
  // Bytes outside the unreserved set and '/' are escaped, so '?' or '#' in a folder name cannot
  // start the URI's parameters: "/a b?.db" gives "file:/a%20b%3F.db".
  for (const char c : path) {
    // isalnum is undefined for negative values, which a plain char holding a UTF-8 byte may have.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += c;
    } else {
      uri += fmt::format("%{:02X}", byte);
    }
  }
  return uri;
}

int SqliteConnection::Open(const std::filesystem::path& file, int flags, const std::string& vfs) {
  return OpenUri(file.string(), flags & ~SQLITE_OPEN_URI, vfs);
}

int SqliteConnection::OpenUri(const std::string& uri, int flags, const std::string& vfs) {
  Close();
  openError_.clear();
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(uri.c_str(), &db, flags, vfs.empty() ? nullptr : vfs.c_str());
  if (rc != SQLITE_OK) {
    // SQLite hands back a handle even on failure, only to carry the message.
    openError_ = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return rc;
  }
  // Keeps results to primary codes, so callers can compare with plain values such as SQLITE_BUSY.
  sqlite3_extended_result_codes(db, 0);
  db_ = db;
  return SQLITE_OK;
}

void SqliteConnection::Close() {
  if (db_ != nullptr) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

int SqliteConnection::Exec(const char* sql) {
  if (db_ == nullptr) return SQLITE_MISUSE;
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
}

int SqliteConnection::Prepare(std::string_view sql, SqliteStatement& statement) {
  statement.Finalize();
  if (db_ == nullptr) return SQLITE_MISUSE;
  if (sql.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
  sqlite3_stmt* prepared = nullptr;
  const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                    &prepared, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(prepared);
    return rc;
  }
  statement = SqliteStatement(prepared);
  return SQLITE_OK;
}

int SqliteConnection::PragmaText(const char* sql, std::string& answer) {
  answer.clear();
  SqliteStatement statement;
  int rc = Prepare(sql, statement);
  if (rc != SQLITE_OK) return rc;
  rc = statement.Step();
  if (rc == SQLITE_ROW) {
    // Copied because SQLite's column text does not outlive the statement.
    answer = std::string(statement.ColumnText(0));
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string SqliteConnection::ErrorMessage() const {
  return db_ != nullptr ? std::string(sqlite3_errmsg(db_)) : openError_;
}

}  // namespace platform
