/*
 * The parts of the codec that need no template: wording and locating errors, and appending
 * strings, ints and floats as JSON text. The Append functions add to the end of out, so
 * WriteRecord builds a document in one pass. An error starts with an empty path at the value that
 * failed, and the Prepend functions extend it outwards as the calls return.
 */
#include "platform/save/record_codec.h"

#include <fmt/format.h>

#include <charconv>
#include <iterator>

namespace platform::record_codec {

std::string JsonTypeName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer";
    case Json::value_t::number_float: return "number";
    case Json::value_t::string: return "string";
    case Json::value_t::array: return "list";
    case Json::value_t::object: return "object";
    case Json::value_t::binary: return "binary";
    case Json::value_t::discarded: break;
  }
  return "invalid value";
}

CodecError Mismatch(const Json& found, const std::string& wanted) {
  return {"", fmt::format("found {}, wanted {}", JsonTypeName(found), wanted)};
}

// Paths grow from the inside out: a bad name in element 2 of cards goes from "name" to "[2].name"
// to "cards[2].name". An index follows directly, while a nested field name gets a dot before it.
void PrependField(CodecError& error, std::string_view field) {
  if (error.path.empty() || error.path.front() == '[') {
    error.path = fmt::format("{}{}", field, error.path);
  } else {
    error.path = fmt::format("{}.{}", field, error.path);
  }
}

void PrependIndex(CodecError& error, std::size_t index) {
  if (error.path.empty() || error.path.front() == '[') {
    error.path = fmt::format("[{}]{}", index, error.path);
  } else {
    error.path = fmt::format("[{}].{}", index, error.path);
  }
}

namespace {

// Length of the UTF-8 sequence starting at text[i], or 0 if it is not valid (overlong forms,
// surrogates and code points past U+10FFFF are not).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  std::size_t length;
  // The second byte has a narrower range after four leads: below 0xA0 after 0xE0 or below 0x90
  // after 0xF0 is overlong, above 0x9F after 0xED is a surrogate, above 0x8F after 0xF4 is past
  // U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Checked before the later bytes are read, so a sequence cut off by the end of the text is
  // invalid.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

bool AppendJsonString(std::string_view text, std::string& out) {
  out += '"';
  std::size_t i = 0;
  while (i < text.size()) {
    // Copy the run of characters that need no escaping in one go.
    std::size_t run = i;
    while (run < text.size()) {
      const auto c = static_cast<unsigned char>(text[run]);
      if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
      ++run;
    }
    out.append(text.data() + i, run - i);
    i = run;
    if (i == text.size()) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8Length(text, i);
      // The opening quote and the text so far stay in out, so the caller has to drop it on false.
      if (length == 0) return false;
      out.append(text.data() + i, length);
      i += length;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: fmt::format_to(std::back_inserter(out), "\\u{:04x}", c); break;
    }
    ++i;
  }
  out += '"';
  return true;
}

void AppendInt(int value, std::string& out) {
  // Large enough for a 32-bit int: -2147483648 takes 11 characters.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void AppendFloat(float value, std::string& out) {
  const std::size_t start = out.size();
  // As a double, like Encode, so the text reads back as exactly the same float.
  fmt::format_to(std::back_inserter(out), "{}", static_cast<double>(value));
  // 3.0f may print as "3" and then becomes "3.0". The search starts at the new text, as earlier
  // output may hold an e or a dot.
  if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

}  // namespace platform::record_codec
