#pragma once
// What every design data loader shares: reading the file, parsing the JSON, and turning the first
// bad entry into one error that names the file, the entry and the field.
#include <fmt/format.h>

#include "engine/core/bounded_json.h"

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace game {

/// Thrown by a loader's reader at the first bad entry; the text is the whole message.
struct DesignDataError {
  std::string text;
  /// "file: where: what", e.g. "tracks.json: routes[0].route[1]: field "route": unknown value".
  static DesignDataError At(const std::string& file, const std::string& where, const std::string& what) {
    return {fmt::format("{}: {}: {}", file, where, what)};
  }
};

/// Design files are a few kilobytes; this leaves room for very long stage lists.
inline constexpr std::size_t kMaxDesignFileBytes = 4u << 20;

/// The file's bytes, or an error naming it (also for a file that is not a regular file or is
/// larger than kMaxDesignFileBytes).
std::optional<std::string> ReadDesignFile(const std::filesystem::path& file, std::string& error);

/// Parses `text` and hands the root to `read`, which returns the loaded data or throws a
/// DesignDataError. Returns the data, or nothing with `error` set.
template <class T, class ReadFn>
std::optional<T> ParseDesignJson(const std::string& text, const std::string& fileName, ReadFn&& read,
                                 std::string& error) {
  nlohmann::json root;
  std::string why;
  if (!engine::ParseBoundedJson(text, root, why)) {
    error = fmt::format("{}: {}", fileName, why);
    return std::nullopt;
  }
  try {
    return std::optional<T>(read(root));
  } catch (const DesignDataError& e) {
    error = e.text;
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // A reader's check that missed a case: still a message naming the file, never a crash.
    error = fmt::format("{}: {}", fileName, e.what());
    return std::nullopt;
  }
}

}  // namespace game
