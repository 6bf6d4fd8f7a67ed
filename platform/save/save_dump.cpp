#include "platform/save/save_dump.h"

#include "engine/core/bounded_json.h"
#include "platform/save/record_codec.h"
#include "platform/save/save_schema.h"
#include "platform/save/sqlite_connection.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace platform {
namespace {

using record_codec::Json;

// What the column holds, as JSON, for values that do not match their declared type.
Json RawValue(const SqliteStatement& row, int column) {
  switch (row.ColumnType(column)) {
    case SQLITE_INTEGER: return row.ColumnInt64(column);
    case SQLITE_FLOAT: return row.ColumnDouble(column);
    case SQLITE_TEXT: return std::string(row.ColumnText(column));
    case SQLITE_BLOB: return fmt::format("<{} bytes>", row.ColumnText(column).size());
    default: return nullptr;
  }
}

// Fills entry["value"] when the stored value decodes as its type; returns an error otherwise.
std::string DecodeForDump(const std::string& type, const SqliteStatement& row, Json& entry) {
  const int columnType = row.ColumnType(2);
  if (type == kTypeInt || type == kTypeBool) {
    if (columnType != SQLITE_INTEGER) return "the value is not an integer";
    const auto number = row.ColumnInt64(2);
    if (type == kTypeInt) {
      entry["value"] = number;
    } else {
      if (number != 0 && number != 1) return "the value is neither 0 nor 1";
      entry["value"] = number == 1;
    }
    return {};
  }
  if (type == kTypeFloat) {
    if (columnType != SQLITE_FLOAT && columnType != SQLITE_INTEGER) return "the value is not a number";
    const double number = row.ColumnDouble(2);
    if (!std::isfinite(number)) return "the value is not a finite number";
    // The shortest text that reads back as the same float: 0.3, not 0.30000001192092896.
    entry["value"] = std::stod(fmt::format("{}", static_cast<float>(number)));
    return {};
  }
  if (type == kTypeString) {
    if (columnType != SQLITE_TEXT) return "the value is not text";
    entry["value"] = std::string(row.ColumnText(2));
    return {};
  }
  if (type == kTypeRecords) {
    if (columnType != SQLITE_TEXT) return "the value is not text";
    const std::string_view text = row.ColumnText(2);
    if (text.size() > kMaxRecordsBytes) return fmt::format("the value is more than {} bytes", kMaxRecordsBytes);
    // Printing a document is recursive: a deep one would overflow the stack.
    if (engine::JsonNestingDepth(text, kMaxRecordsDepth) > kMaxRecordsDepth) {
      return fmt::format("the value is nested deeper than {} levels", kMaxRecordsDepth);
    }
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) return "the value is not valid JSON";
    if (!parsed.is_array()) return "the value is not a list";
    entry["value"] = std::move(parsed);
    return {};
  }
  return fmt::format("unknown type \"{}\"", type);
}

std::filesystem::path Companion(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

bool Exists(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::exists(file, ignored);
}

// A private copy of the save and its journal files, removed afterwards.
class ScratchCopy {
 public:
  ScratchCopy() = default;
  ~ScratchCopy() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  ScratchCopy(const ScratchCopy&) = delete;
  ScratchCopy& operator=(const ScratchCopy&) = delete;

  bool Make(const std::filesystem::path& file, std::string& error) {
    std::error_code failure;
    std::string pattern = (std::filesystem::temp_directory_path(failure) / "halohorns-dump-XXXXXX").string();
    if (failure || mkdtemp(pattern.data()) == nullptr) {
      error = "cannot make a scratch folder";
      return false;
    }
    folder_ = pattern;
    copy_ = folder_ / "save.db";
    // The -shm is left out: it only indexes the WAL, and SQLite rebuilds it.
    for (const char* suffix : {"", "-wal", "-journal"}) {
      const auto from = Companion(file, suffix);
      if (!Exists(from)) continue;
      std::filesystem::copy_file(from, Companion(copy_, suffix), failure);
      if (failure) {
        error = fmt::format("cannot copy {}: {}", from.string(), failure.message());
        return false;
      }
    }
    return true;
  }
  const std::filesystem::path& Copy() const { return copy_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path copy_;
};

}  // namespace

int DumpSave(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  if (!Exists(file)) {
    err << "No save file at " << file.string() << '\n';
    return 1;
  }
  const SchemaCheck precheck = PrecheckSaveFile(file);
  switch (precheck.state) {
    case SchemaState::Damaged:
      err << "The save file " << file.string() << " is damaged: " << precheck.detail << '\n';
      return 1;
    case SchemaState::Failed:
      err << "Could not read the save file " << file.string() << ": " << precheck.detail << '\n';
      return 1;
    default: break;
  }

  // Whatever happens, nothing may appear beside the save: a read-only SQLite connection would
  // still create a missing -wal or -shm.
  SqliteConnection db;
  ScratchCopy scratch;
  const bool hasWal = Exists(Companion(file, "-wal"));
  const bool hasShm = Exists(Companion(file, "-shm"));
  const bool hasJournal = Exists(Companion(file, "-journal"));
  int rc;
  if (!hasWal && !hasJournal) {
    // Nobody has it open, and everything is in the file itself.
    rc = db.OpenUri(SqliteFileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
  } else if (hasWal && hasShm && !hasJournal) {
    // The game may be running: share its WAL index like any reader.
    rc = db.Open(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
  } else {
    // Left over from a crash: recover a copy, never the save.
    std::string error;
    if (!scratch.Make(file, error)) {
      err << "Could not read the save file " << file.string() << ": " << error << '\n';
      return 1;
    }
    rc = db.Open(scratch.Copy(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
  }
  if (rc != SQLITE_OK) {
    err << "Could not open the save file " << file.string() << ": " << db.ErrorMessage() << '\n';
    return 1;
  }
  sqlite3_busy_timeout(db.Handle(), 2000);
  const SchemaCheck check = CheckSaveSchema(db);
  switch (check.state) {
    case SchemaState::Ready: break;
    case SchemaState::Empty:
      // An empty file: nothing in it, and nothing wrong with it.
      out << "{}\n";
      return 0;
    case SchemaState::Damaged:
      err << "The save file " << file.string() << " is damaged: " << check.detail << '\n';
      return 1;
    case SchemaState::TooNew:
      err << "The save file " << file.string() << " was written by a newer game: " << check.detail << '\n';
      return 1;
    case SchemaState::Failed:
      err << "Could not read the save file " << file.string() << ": " << check.detail << '\n';
      return 1;
  }

  SqliteStatement rows;
  if (db.Prepare("SELECT key, type, value FROM kv ORDER BY key", rows) != SQLITE_OK) {
    err << "Could not read the save file " << file.string() << ": " << db.ErrorMessage() << '\n';
    return 1;
  }
  Json dump = Json::object();
  rc = SQLITE_OK;
  while ((rc = rows.Step()) == SQLITE_ROW) {
    const std::string key(rows.ColumnText(0));
    const std::string type(rows.ColumnText(1));
    Json entry = Json::object();
    entry["type"] = type;
    const std::string problem = DecodeForDump(type, rows, entry);
    if (!problem.empty()) {
      // Still shown, so the inspector helps with exactly the values the game refuses.
      entry["error"] = problem;
      entry["raw"] = RawValue(rows, 2);
      err << "Key \"" << key << "\": " << problem << '\n';
    }
    dump[key] = std::move(entry);
  }
  if (rc != SQLITE_DONE) {
    err << "Could not read the save file " << file.string() << ": " << db.ErrorMessage() << '\n';
    return 1;
  }
  // A string that is not UTF-8 is shown with replacement characters rather than failing the dump.
  out << dump.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  return out ? 0 : 1;
}

}  // namespace platform
