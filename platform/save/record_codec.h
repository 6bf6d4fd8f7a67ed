#pragma once
// Turns records into JSON objects with named fields and back (Write for saving, Encode for a
// JSON document, Decode for loading). A missing field keeps the value a
// default-constructed record has; members the record does not know are handed back to the
// caller so a save written by a newer game still loads (and can be written back whole).
#include "platform/save/record_fields.h"

#include <nlohmann/json.hpp>

#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace platform::record_codec {

// Keeps the fields in the order the record declares them, which makes the dump readable.
using Json = nlohmann::ordered_json;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
constexpr bool IsStorable() {
  if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
                std::is_same_v<T, std::string>) {
    return true;
  } else if constexpr (IsVector<T>::value) {
    return IsStorable<typename T::value_type>();
  } else {
    return SaveRecord<T>;
  }
}

// Where in a value decoding or encoding went wrong ("currentCardPower[2]"), and what happened.
struct CodecError {
  std::string path;
  std::string message;
};

// Names a C++ field type the way error messages and the dump say it.
template <class T>
std::string TypeName() {
  if constexpr (std::is_same_v<T, int>) {
    return "int";
  } else if constexpr (std::is_same_v<T, float>) {
    return "float";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "bool";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (IsVector<T>::value) {
    return "list of " + TypeName<typename T::value_type>();
  } else {
    return "record";
  }
}

// Non-template helpers (record_codec.cpp).
std::string JsonTypeName(const Json& value);
CodecError Mismatch(const Json& found, const std::string& wanted);
void PrependField(CodecError& error, std::string_view field);
void PrependIndex(CodecError& error, std::size_t index);

template <class R>
constexpr bool FieldNamesAreUnique() {
  return std::apply(
      [](const auto&... field) {
        const std::array<std::string_view, sizeof...(field)> names{field.name...};
        for (std::size_t i = 0; i < names.size(); ++i) {
          if (names[i].empty()) return false;
          for (std::size_t j = i + 1; j < names.size(); ++j) {
            if (names[i] == names[j]) return false;
          }
        }
        return true;
      },
      RecordFields<R>::fields);
}

template <class T>
bool Encode(const T& value, Json& out, CodecError& error);

template <class R>
bool EncodeRecord(const R& record, Json& out, CodecError& error) {
  static_assert(FieldNamesAreUnique<R>(), "RecordFields: every field needs its own, non-empty name");
  out = Json::object();
  bool ok = true;
  std::apply(
      [&](const auto&... field) {
        auto encodeOne = [&](const auto& f) {
          if (!ok) return;
          Json encoded;
          if (!Encode(record.*(f.member), encoded, error)) {
            PrependField(error, f.name);
            ok = false;
            return;
          }
          out.emplace(std::string(f.name), std::move(encoded));
        };
        (encodeOne(field), ...);
      },
      RecordFields<R>::fields);
  return ok;
}

template <class T>
bool Encode(const T& value, Json& out, CodecError& error) {
  static_assert(IsStorable<T>(),
                "save fields may be int, float, bool, std::string, std::vector of those, or a record "
                "with RecordFields");
  if constexpr (std::is_same_v<T, float>) {
    // JSON has no NaN or infinity; writing one would load back as a broken record.
    if (!std::isfinite(value)) {
      error = {"", "float is not a finite number"};
      return false;
    }
    out = static_cast<double>(value);
  } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    out = value;
  } else if constexpr (IsVector<T>::value) {
    out = Json::array();
    auto& array = out.template get_ref<Json::array_t&>();
    array.reserve(value.size());
    std::size_t index = 0;
    for (const auto& element : value) {
      Json encoded;
      if (!Encode<typename T::value_type>(element, encoded, error)) {
        PrependIndex(error, index);
        return false;
      }
      array.push_back(std::move(encoded));
      ++index;
    }
  } else {
    return EncodeRecord(value, out, error);
  }
  return true;
}

// Appends `text` as a JSON string literal; false if it is not valid UTF-8 (JSON text must be).
bool AppendJsonString(std::string_view text, std::string& out);
void AppendInt(int value, std::string& out);
// Shortest text that reads back as the same float, always with a '.' or an exponent.
void AppendFloat(float value, std::string& out);

template <class T>
bool Write(const T& value, std::string& out, CodecError& error);

// Appends the record as compact JSON text, the same document EncodeRecord builds, without
// building it: saving a long list costs one pass over the records.
template <class R>
bool WriteRecord(const R& record, std::string& out, CodecError& error) {
  static_assert(FieldNamesAreUnique<R>(), "RecordFields: every field needs its own, non-empty name");
  out += '{';
  bool ok = true;
  bool first = true;
  std::apply(
      [&](const auto&... field) {
        auto writeOne = [&](const auto& f) {
          if (!ok) return;
          if (!first) out += ',';
          first = false;
          AppendJsonString(f.name, out);
          out += ':';
          if (!Write(record.*(f.member), out, error)) {
            PrependField(error, f.name);
            ok = false;
          }
        };
        (writeOne(field), ...);
      },
      RecordFields<R>::fields);
  out += '}';
  return ok;
}

template <class T>
bool Write(const T& value, std::string& out, CodecError& error) {
  static_assert(IsStorable<T>(),
                "save fields may be int, float, bool, std::string, std::vector of those, or a record "
                "with RecordFields");
  if constexpr (std::is_same_v<T, int>) {
    AppendInt(value, out);
  } else if constexpr (std::is_same_v<T, float>) {
    if (!std::isfinite(value)) {
      error = {"", "float is not a finite number"};
      return false;
    }
    AppendFloat(value, out);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!AppendJsonString(value, out)) {
      error = {"", "string is not valid UTF-8"};
      return false;
    }
  } else if constexpr (IsVector<T>::value) {
    out += '[';
    std::size_t index = 0;
    for (const auto& element : value) {
      if (index > 0) out += ',';
      if (!Write<typename T::value_type>(element, out, error)) {
        PrependIndex(error, index);
        return false;
      }
      ++index;
    }
    out += ']';
  } else {
    return WriteRecord(value, out, error);
  }
  return true;
}

template <class T>
bool Decode(const Json& in, T& out, CodecError& error);

// Fills the fields of `out` that `in` names; the others keep what `out` already holds (the
// caller passes a default-constructed record). Members with no matching field go to `unknown`
// when it is given, and are skipped otherwise.
template <class R>
bool DecodeRecord(const Json& in, R& out, Json* unknown, CodecError& error) {
  static_assert(FieldNamesAreUnique<R>(), "RecordFields: every field needs its own, non-empty name");
  if (!in.is_object()) {
    error = Mismatch(in, "record");
    return false;
  }
  for (auto it = in.begin(); it != in.end(); ++it) {
    const std::string& name = it.key();
    bool known = false;
    bool ok = true;
    std::apply(
        [&](const auto&... field) {
          auto decodeOne = [&](const auto& f) {
            if (known || f.name != name) return;
            known = true;
            if (!Decode(it.value(), out.*(f.member), error)) {
              PrependField(error, f.name);
              ok = false;
            }
          };
          (decodeOne(field), ...);
        },
        RecordFields<R>::fields);
    if (!ok) return false;
    if (!known && unknown != nullptr) {
      if (!unknown->is_object()) *unknown = Json::object();
      (*unknown)[name] = it.value();
    }
  }
  return true;
}

template <class T>
bool Decode(const Json& in, T& out, CodecError& error) {
  static_assert(IsStorable<T>(),
                "save fields may be int, float, bool, std::string, std::vector of those, or a record "
                "with RecordFields");
  if constexpr (std::is_same_v<T, int>) {
    if (in.is_number_unsigned()) {
      const auto number = in.template get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(INT_MAX)) {
        error = {"", "integer " + std::to_string(number) + " does not fit an int"};
        return false;
      }
      out = static_cast<int>(number);
    } else if (in.is_number_integer()) {
      const auto number = in.template get<std::int64_t>();
      if (number < INT_MIN || number > INT_MAX) {
        error = {"", "integer " + std::to_string(number) + " does not fit an int"};
        return false;
      }
      out = static_cast<int>(number);
    } else {
      error = Mismatch(in, "int");
      return false;
    }
  } else if constexpr (std::is_same_v<T, float>) {
    if (!in.is_number()) {
      error = Mismatch(in, "float");
      return false;
    }
    const double number = in.template get<double>();
    if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
      error = {"", "number does not fit a float"};
      return false;
    }
    out = static_cast<float>(number);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!in.is_boolean()) {
      error = Mismatch(in, "bool");
      return false;
    }
    out = in.template get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!in.is_string()) {
      error = Mismatch(in, "string");
      return false;
    }
    out = in.template get_ref<const std::string&>();
  } else if constexpr (IsVector<T>::value) {
    if (!in.is_array()) {
      error = Mismatch(in, TypeName<T>());
      return false;
    }
    T decoded;
    decoded.reserve(in.size());
    std::size_t index = 0;
    for (const auto& element : in) {
      typename T::value_type item{};
      if (!Decode(element, item, error)) {
        PrependIndex(error, index);
        return false;
      }
      decoded.push_back(std::move(item));
      ++index;
    }
    out = std::move(decoded);
  } else {
    return DecodeRecord(in, out, nullptr, error);
  }
  return true;
}

}  // namespace platform::record_codec
