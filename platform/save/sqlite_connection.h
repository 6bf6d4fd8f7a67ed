#pragma once
// One SQLite connection, closed when it goes out of scope.
#include "platform/save/sqlite_statement.h"

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

// "file:" URI of a path made absolute, for opening with URI parameters.
std::string SqliteFileUri(const std::filesystem::path& file);

class SqliteConnection {
 public:
  SqliteConnection() = default;
  ~SqliteConnection();
  SqliteConnection(SqliteConnection&& other) noexcept;
  SqliteConnection& operator=(SqliteConnection&& other) noexcept;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // `flags` are sqlite3_open_v2's; `vfs` empty is SQLite's default. Returns SQLite's result code;
  // ErrorMessage says why.
  int Open(const std::filesystem::path& file, int flags, const std::string& vfs = {});
  // Opens by a "file:" URI (SqliteFileUri plus parameters such as "?immutable=1").
  int OpenUri(const std::string& uri, int flags, const std::string& vfs = {});
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* Handle() const { return db_; }

  // Runs statements that take no outside input (pragmas, fixed DDL).
  int Exec(const char* sql);
  int Prepare(std::string_view sql, SqliteStatement& statement);
  // Runs a pragma that answers with one text value (journal_mode, quick_check's first line).
  int PragmaText(const char* sql, std::string& answer);
  std::string ErrorMessage() const;

 private:
  sqlite3* db_ = nullptr;
  std::string openError_;
};

}  // namespace platform
