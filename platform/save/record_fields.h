#pragma once
// How a game record type tells the save store its fields. The record declares them once:
//
//   template <>
//   struct platform::RecordFields<CardDB> {
//     static constexpr auto fields = std::make_tuple(
//         platform::Field("currentCardLevel", &CardDB::currentCardLevel),
//         platform::Field("currentCardPower", &CardDB::currentCardPower),
//         platform::Field("currentCardAmount", &CardDB::currentCardAmount));
//   };
//
// Field types may be int, float, bool, std::string, std::vector of those, or another record
// that has its own RecordFields. The names are what the save file holds, so renaming a C++
// member keeps old saves loading as long as the name string stays.
#include <string_view>
#include <type_traits>

namespace platform {

template <class R, class M>
struct Field {
  // A constructor (not an aggregate) so `Field("name", &R::member)` deduces on every compiler.
  constexpr Field(std::string_view fieldName, M R::*fieldMember) : name(fieldName), member(fieldMember) {}

  std::string_view name;
  M R::*member;
};

// Left empty: a type without a specialisation is not a record.
template <class R>
struct RecordFields {};

template <class R>
concept SaveRecord = requires { RecordFields<R>::fields; } && std::is_default_constructible_v<R>;

}  // namespace platform
