/*
 * Tests the cheap limits first, size and then nesting, and only then runs the parser, whose
 * exceptions become messages.
 */
#include "engine/core/bounded_json.h"

#include <fmt/format.h>

namespace engine {

// Counts brackets without checking that they match: "[[1],[2]]" gives 2. Closers without an opener
// are ignored, so the depth never goes negative.
int JsonNestingDepth(std::string_view text, int stopAbove) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // Returning here spares scanning the rest, since the caller needs only to know the limit was
      // passed.
      if (deepest > stopAbove) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

bool ParseBoundedJson(std::string_view text, nlohmann::json& out, std::string& error, JsonLimits limits) {
  if (text.size() > limits.maxBytes) {
    error = fmt::format("it is {} bytes, more than the {} this game reads", text.size(), limits.maxBytes);
    return false;
  }
  if (JsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) {
    error = fmt::format("it is nested deeper than {} levels", limits.maxDepth);
    return false;
  }
  // The last key seen, so that a number the parser refuses can be named by its field.
  std::string lastKey;
  auto remember = [&lastKey](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    // Keys arrive before their values, so a refused number belongs to the latest key. Returning
    // true keeps every element.
    if (event == nlohmann::json::parse_event_t::key && parsed.is_string()) lastKey = parsed.get<std::string>();
    return true;
  };
  try {
    // `out` is assigned only after a complete parse; a throw leaves it unchanged.
    out = nlohmann::json::parse(text.begin(), text.end(), remember);
  } catch (const nlohmann::json::out_of_range& e) {
    error = lastKey.empty() ? fmt::format("a number is out of range ({})", e.what())
                            : fmt::format("field \"{}\": a number is out of range ({})", lastKey, e.what());
    return false;
  } catch (const nlohmann::json::parse_error& e) {
    error = fmt::format("not valid JSON: {}", e.what());
    return false;
  } catch (const nlohmann::json::exception& e) {
    error = fmt::format("not valid JSON: {}", e.what());
    return false;
  }
  return true;
}

}  // namespace engine
