/*
 * Wraps one SQLite prepared statement as a sole owner: binding, stepping and column reads go
 * straight to the SQLite C API, and a moved-from object is left null. Values are bound first, Step
 * runs the statement, columns are read while it stands on a row, and Reset readies it for the next
 * use. Result codes go back to the caller unchanged.
 */
#include "platform/save/sqlite_statement.h"

#include <sqlite3.h>

#include <climits>
#include <utility>

namespace platform {
namespace {

// An empty string_view may have a null data pointer, which SQLite would store as NULL.
const char* NonNull(std::string_view text) { return text.data() != nullptr ? text.data() : ""; }

}  // namespace

SqliteStatement::~SqliteStatement() { Finalize(); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    // The statement held so far is finalized first, or overwriting the pointer would leak it. The
    // self-check above keeps a self-move from finalizing the statement it is meant to keep.
    Finalize();
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

void SqliteStatement::Finalize() {
  if (statement_ != nullptr) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
}

int SqliteStatement::BindText(int index, std::string_view text) {
  // SQLite takes the length as an int, so a larger size would wrap in the cast, possibly to a
  // negative one, which SQLite reads as "up to the first zero byte".
  if (text.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
  return sqlite3_bind_text(statement_, index, NonNull(text), static_cast<int>(text.size()), SQLITE_STATIC);
}

int SqliteStatement::BindBlob(int index, std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return SQLITE_TOOBIG;
  return sqlite3_bind_blob(statement_, index, NonNull(bytes), static_cast<int>(bytes.size()), SQLITE_STATIC);
}

int SqliteStatement::BindInt64(int index, std::int64_t value) {
  return sqlite3_bind_int64(statement_, index, static_cast<sqlite3_int64>(value));
}

int SqliteStatement::BindDouble(int index, double value) { return sqlite3_bind_double(statement_, index, value); }

int SqliteStatement::Step() { return sqlite3_step(statement_); }

void SqliteStatement::Reset() {
  if (statement_ == nullptr) return;
  // The code from sqlite3_reset is dropped because it repeats the failure Step has already
  // returned.
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(statement_, column); }

std::int64_t SqliteStatement::ColumnInt64(int column) const {
  return static_cast<std::int64_t>(sqlite3_column_int64(statement_, column));
}

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::string_view SqliteStatement::ColumnText(int column) const {
  // The text is fetched before the size: sqlite3_column_text may convert the value to UTF-8, and
  // the byte count must be that of the converted text. NULL and an empty string both come back as
  // an empty view, so ColumnType is what tells them apart.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  if (text == nullptr || size <= 0) return {};
  return {text, static_cast<std::size_t>(size)};
}

}  // namespace platform
