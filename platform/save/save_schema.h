#pragma once
// The save file's layout, and the check that tells a usable save from a damaged one.
#include "platform/save/sqlite_connection.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kSaveSchemaVersion = 1;

// Bounds of one stored record list: the game's lists are a few kilobytes and three levels deep.
inline constexpr std::size_t kMaxRecordsBytes = 16u << 20;
inline constexpr int kMaxRecordsDepth = 32;

// Type names stored in kv.type.
inline constexpr std::string_view kTypeInt = "int";
inline constexpr std::string_view kTypeFloat = "float";
inline constexpr std::string_view kTypeBool = "bool";
inline constexpr std::string_view kTypeString = "string";
inline constexpr std::string_view kTypeRecords = "records";

enum class SchemaState {
  Ready,    // our tables, a version we understand
  Empty,    // a new (or zero-length) database: the tables still have to be made
  Damaged,  // not a database, fails its check, or holds something else than a save
  TooNew,   // a save from a newer game: left alone
  Failed,   // could not be read at all (locked, I/O error); says nothing about the file
};

struct SchemaCheck {
  SchemaState state = SchemaState::Failed;
  std::string detail;
};

// Looks at the bytes before SQLite does: SQLite would delete or rewrite the -wal of a file that
// is not a database (or is empty), which must not happen to a save that is about to be kept aside.
// Ready means "SQLite may open it"; Empty means there is nothing at the path yet.
SchemaCheck PrecheckSaveFile(const std::filesystem::path& file);
// Runs PRAGMA quick_check and looks at the tables; reads only.
SchemaCheck CheckSaveSchema(SqliteConnection& db);
// Makes the tables of a new save in one transaction. Returns false with `error` on failure.
bool CreateSaveSchema(SqliteConnection& db, std::string& error);

}  // namespace platform
