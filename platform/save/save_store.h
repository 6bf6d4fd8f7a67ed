#pragma once
// The game's progress: typed values and lists of records under string keys, in one SQLite file.
// Every Save is its own transaction and is on disk (in the WAL) when it returns; the WAL is folded
// back into the file by a background thread. Calls may come from any thread.
#include "platform/save/load_result.h"
#include "platform/save/record_codec.h"
#include "platform/save/record_fields.h"
#include "platform/save/save_store_options.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

struct KeyInfo {
  std::string key;
  std::string type;  // "int", "float", "bool", "string" or "records"
  bool operator==(const KeyInfo&) const = default;
};

struct SaveOpenResult;

class SaveStore {
 public:
  // Opens (or makes) the save at `file`, creating its folder. A damaged file is renamed aside
  // and a fresh store is opened in its place; the result says so.
  static SaveOpenResult Open(const std::filesystem::path& file, SaveStoreOptions options = {});
  // $XDG_DATA_HOME/halohorns/save.db, else $HOME/.local/share/halohorns/save.db.
  static std::filesystem::path DefaultPath();

  SaveStore(SaveStore&& other) noexcept;
  SaveStore& operator=(SaveStore&& other) noexcept;
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;
  ~SaveStore();

  // Stops the checkpoint thread and closes the file; later calls fail. The destructor does it too.
  void Close();
  bool IsOpen() const;
  const std::filesystem::path& File() const;

  // Each returns false, and logs an error naming the key, when the value was not saved.
  bool Save(std::string_view key, int value);
  bool Save(std::string_view key, float value);
  bool Save(std::string_view key, bool value);
  bool Save(std::string_view key, std::string_view value);
  bool Save(std::string_view key, const std::string& value) { return Save(key, std::string_view(value)); }
  // Without this a string literal would pick the bool overload.
  bool Save(std::string_view key, const char* value);
  template <SaveRecord R>
  bool Save(std::string_view key, const std::vector<R>& records);

  // T is int, float, bool, std::string or std::vector<R> of a record type. A missing key is
  // LoadStatus::Missing; another stored type or an undecodable value is an error naming the key
  // (and logged), and leaves the rest of the store alone. A record field missing from the save
  // keeps its default; fields the record does not declare (a newer game's) are remembered, and
  // written back when this store saves the same key with a list of the same length.
  template <class T>
  LoadResult<T> Load(std::string_view key);
  // The stored value, or `fallback` if there is none or it does not load.
  template <class T>
  T LoadOr(std::string_view key, T fallback) {
    return Load<T>(key).value_or(std::move(fallback));
  }
  std::string LoadOr(std::string_view key, const char* fallback) {
    return Load<std::string>(key).value_or(fallback != nullptr ? fallback : "");
  }

  // The value under `key` as the file holds it, whatever its type and whether or not it decodes:
  // a records value as its JSON text, a number in decimal. For keeping a damaged value aside
  // before it is replaced; a missing key is LoadStatus::Missing.
  LoadResult<std::string> LoadRawText(std::string_view key);

  // Runs `saves` (Save calls on this store) as one transaction: afterwards the file holds every
  // value they wrote or none of them, even if the process dies in the middle. False, with nothing
  // written, when `saves` returns false or the transaction cannot be made or committed (a call
  // from inside another SaveTogether cannot). Saves from other threads meanwhile join it.
  bool SaveTogether(const std::function<bool()>& saves);

  bool KeyExists(std::string_view key);
  // True when the key is gone afterwards (whether or not it was there); false on failure.
  bool DeleteKey(std::string_view key);
  // Every key with its stored type, sorted by key.
  std::vector<KeyInfo> Keys();

 private:
  struct Impl;
  explicit SaveStore(std::unique_ptr<Impl> impl);

  LoadResult<int> LoadInt(std::string_view key);
  LoadResult<float> LoadFloat(std::string_view key);
  LoadResult<bool> LoadBool(std::string_view key);
  LoadResult<std::string> LoadString(std::string_view key);
  LoadResult<record_codec::Json> LoadRecordArray(std::string_view key);
  bool SaveRecordText(std::string_view key, std::string text, std::size_t count);
  bool FailRecordEncode(std::string_view key, std::size_t index, const record_codec::CodecError& error);
  std::string FailRecordDecode(std::string_view key, std::size_t index, const record_codec::CodecError& error);
  // Members of a loaded list that this game's records do not have, per record; merged back in
  // when the same key is saved with a list of the same length.
  void KeepUnknownFields(std::string_view key, std::vector<record_codec::Json> unknown);

  std::unique_ptr<Impl> impl_;
};

struct SaveOpenResult {
  std::optional<SaveStore> store;
  // Why no store could be opened; empty when `store` is set.
  std::string error;
  // Set when the file at the path was damaged: where it was moved, and what was wrong with it.
  // The store (if set) is then a fresh, empty one.
  std::optional<std::filesystem::path> movedAside;
  std::string damage;

  explicit operator bool() const noexcept { return store.has_value(); }
};

template <SaveRecord R>
bool SaveStore::Save(std::string_view key, const std::vector<R>& records) {
  std::string text;
  // A card-like record is about a hundred bytes; growing the text costs more than spare room.
  text.reserve(2 + 128 * records.size());
  text += '[';
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0) text += ',';
    record_codec::CodecError error;
    if (!record_codec::WriteRecord(records[i], text, error)) return FailRecordEncode(key, i, error);
  }
  text += ']';
  return SaveRecordText(key, std::move(text), records.size());
}

template <class T>
LoadResult<T> SaveStore::Load(std::string_view key) {
  if constexpr (std::is_same_v<T, int>) {
    return LoadInt(key);
  } else if constexpr (std::is_same_v<T, float>) {
    return LoadFloat(key);
  } else if constexpr (std::is_same_v<T, bool>) {
    return LoadBool(key);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return LoadString(key);
  } else {
    static_assert(record_codec::IsVector<T>::value && SaveRecord<typename T::value_type>,
                  "Load<T>: T is int, float, bool, std::string or std::vector of a type with RecordFields");
    using R = typename T::value_type;
    LoadResult<record_codec::Json> stored = LoadRecordArray(key);
    if (!stored) return LoadResult<T>::Failure(stored.status(), stored.error());
    const record_codec::Json& array = stored.value();
    T records;
    records.reserve(array.size());
    std::vector<record_codec::Json> unknown(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
      R record{};
      record_codec::CodecError error;
      if (!record_codec::DecodeRecord(array[i], record, &unknown[i], error)) {
        return LoadResult<T>::Failure(LoadStatus::BadValue, FailRecordDecode(key, i, error));
      }
      records.push_back(std::move(record));
    }
    KeepUnknownFields(key, std::move(unknown));
    return LoadResult<T>::Success(std::move(records));
  }
}

}  // namespace platform
