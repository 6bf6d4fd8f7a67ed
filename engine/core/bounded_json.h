#pragma once
// Parsing JSON that comes from outside the program (design files, saved records, settings): a
// bound on its size and on how deeply it nests, so that a hostile file can neither exhaust the
// memory nor overflow the stack of the recursive code that walks, prints or frees the result, and
// never an exception: every failure is a message, and out-of-range numbers name their field.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonLimits {
  std::size_t maxBytes = 16u << 20;
  int maxDepth = 64;
};

/// The depth of the deepest array or object in `text` (0 for a scalar), found without parsing.
/// Stops counting once it passes `stopAbove`. Text inside strings does not count.
int JsonNestingDepth(std::string_view text, int stopAbove);

/// Parses `text` into `out`. Returns false with `error` set ("nested deeper than 64 levels",
/// "field \"offsetScale\": the number 1e999 is out of range", "not valid JSON: ...").
bool ParseBoundedJson(std::string_view text, nlohmann::json& out, std::string& error, JsonLimits limits = {});

}  // namespace engine
