#pragma once
// A prepared statement, finalized when it goes out of scope.
#include <cstdint>
#include <string_view>

struct sqlite3_stmt;

namespace platform {

class SqliteStatement {
 public:
  SqliteStatement() = default;
  explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool IsPrepared() const { return statement_ != nullptr; }
  sqlite3_stmt* Handle() const { return statement_; }

  // The bytes are not copied: they must stay alive until Reset.
  int BindText(int index, std::string_view text);
  int BindBlob(int index, std::string_view bytes);
  int BindInt64(int index, std::int64_t value);
  int BindDouble(int index, double value);
  int Step();
  // Clears the bindings and rewinds, so a cached statement holds no lock and no pointer.
  void Reset();

  int ColumnType(int column) const;
  std::int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  // Valid until the next Step or Reset.
  std::string_view ColumnText(int column) const;

  void Finalize();

 private:
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace platform
