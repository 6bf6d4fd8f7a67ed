/*
 * Gives tests sample records that the store can save field by field, a temporary place to save
 * them in, and a way to read or alter the file without going through the store. The record structs
 * come first and their RecordFields specializations follow at global scope, which is why the
 * save_test namespace is closed and opened again in between. ScratchDir owns the folder, so stores
 * and RawDb connections on files inside it should be declared after it and thus be closed before
 * the folder is removed. Helpers report trouble as gtest failures.
 */
#pragma once
// Shared by the save store tests: a scratch folder, card-like records, and raw SQL access to a
// save file for writing what the game itself never would.
#include "platform/save/record_fields.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <variant>
#include <vector>

namespace save_test {

struct Card {
  int currentCardLevel = 1;
  std::vector<int> currentCardPower;
  std::vector<int> currentCardAmount;
  // Compares member by member, so a round trip passes only if the level and both lists come back
  // with the same elements in the same order.
  bool operator==(const Card&) const = default;
};

struct OpponentCard {
  std::vector<int> currentCardPower;
  std::vector<int> currentCardAmount;
  bool operator==(const OpponentCard&) const = default;
};

// Every kind of field a record may have, with defaults that are not zero.
struct Loadout {
  // 0.5 has an exact binary form, so the exact float comparison in operator== is not upset by
  // rounding of this default.
  float charge = 0.5f;
  bool unlocked = true;
  std::string name = "angel";
  // Aggregate initialization follows declaration order: level 3, power {7}, amount {1}. Reordering
  // the members of Card would change what this means.
  Card favourite{3, {7}, {1}};
  std::vector<Card> deck;
  std::vector<std::string> tags;
  std::vector<float> curve;
  std::vector<bool> flags;
  std::vector<std::vector<int>> grid;
  bool operator==(const Loadout&) const = default;
};

}  // namespace save_test

// Pairs each stored name with a pointer to member. The specialization has to be visible before any
// code instantiates RecordFields for Card, or the program is ill-formed.
template <>
struct platform::RecordFields<save_test::Card> {
  static constexpr auto fields = std::make_tuple(Field("currentCardLevel", &save_test::Card::currentCardLevel),
                                                 Field("currentCardPower", &save_test::Card::currentCardPower),
                                                 Field("currentCardAmount", &save_test::Card::currentCardAmount));
};

template <>
struct platform::RecordFields<save_test::OpponentCard> {
  static constexpr auto fields =
      std::make_tuple(Field("currentCardPower", &save_test::OpponentCard::currentCardPower),
                      Field("currentCardAmount", &save_test::OpponentCard::currentCardAmount));
};

template <>
struct platform::RecordFields<save_test::Loadout> {
  // A member added to Loadout must be listed here too; operator== picks it up by itself, but this
  // tuple does not.
  static constexpr auto fields = std::make_tuple(
      Field("charge", &save_test::Loadout::charge), Field("unlocked", &save_test::Loadout::unlocked),
      Field("name", &save_test::Loadout::name), Field("favourite", &save_test::Loadout::favourite),
      Field("deck", &save_test::Loadout::deck), Field("tags", &save_test::Loadout::tags),
      Field("curve", &save_test::Loadout::curve), Field("flags", &save_test::Loadout::flags),
      Field("grid", &save_test::Loadout::grid));
};

namespace save_test {

// A fresh folder under the system temp dir, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hh-save-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer, and pattern holds the real folder name afterwards.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
  }
  ~ScratchDir() {
    // The error_code overload reports a failed removal through its argument, so a file that can't
    // be deleted doesn't throw out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, possibly while the other object is still
  // using it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Stream buffer iterators skip no whitespace and keep zero bytes, so the string is the exact
  // file content. A file that can't be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  // Truncation drops the old content first, so writing 3 bytes over a 100-byte file leaves 3
  // bytes.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no specified order; sorting lets tests compare against a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// A plain SQLite connection to a save file, for tests that write behind the store's back.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& file, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
    }
    // Waits up to two seconds for a lock held by another connection instead of failing at once
    // with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);
  }
  // Runs after a failed open as well: SQLite usually hands out a handle even then, and closing a
  // null one does nothing.
  ~RawDb() { sqlite3_close_v2(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
    // The message is allocated by SQLite and must go back through sqlite3_free. It stays null on
    // success, which sqlite3_free accepts.
    sqlite3_free(error);
  }

  using Value = std::variant<std::int64_t, double, std::string, std::vector<std::uint8_t>>;

  // Puts a row straight into kv, with the value bound as the given SQLite type.
  void Put(std::string_view key, std::string_view type, const Value& value) {
    sqlite3_stmt* statement = nullptr;
    // A failed ASSERT returns from Put alone; the calling test carries on with the failure
    // recorded.
    ASSERT_EQ(sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1,
                                 &statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db_);
    // A string_view need not end in a zero byte, so the length is passed explicitly.
    // SQLITE_TRANSIENT makes SQLite take its own copy.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, type.data(), static_cast<int>(type.size()), SQLITE_TRANSIENT);
    // The variant alternative alone picks the bind call; the type column is just text, so a test
    // can store a label and a value that disagree.
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
      sqlite3_bind_int64(statement, 3, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
      sqlite3_bind_double(statement, 3, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      sqlite3_bind_text(statement, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
      const auto& blob = std::get<std::vector<std::uint8_t>>(value);
      sqlite3_bind_blob(statement, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    }
    // An INSERT yields no rows, so success is SQLITE_DONE and not SQLITE_ROW. EXPECT lets the
    // function go on to finalize the statement after a failure.
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
  }

  // The first column of the first row, as text ("" if there is no row).
  std::string QueryText(const char* sql, std::string_view parameter = {}) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return {};
    }
    // An empty parameter means nothing is bound; a placeholder left in the SQL then counts as
    // NULL.
    if (!parameter.empty()) {
      sqlite3_bind_text(statement, 1, parameter.data(), static_cast<int>(parameter.size()), SQLITE_TRANSIENT);
    }
    std::string answer;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      // column_text runs first because it may convert the value, and column_bytes then gives the
      // length of that text: an integer 12 becomes "12" with 2 bytes. SQL NULL gives a null
      // pointer and length 0, hence the fallback.
      answer.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    } else if (rc != SQLITE_DONE) {
      // SQLITE_DONE is the ordinary case of no row and leaves the answer empty; other codes are
      // real errors and fail the test.
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    }
    sqlite3_finalize(statement);
    return answer;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace save_test
