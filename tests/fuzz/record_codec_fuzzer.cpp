// The record codec on any bytes: a stored card list as the save holds it. Whatever decodes must
// encode again and decode to the same records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/bounded_json.h"
#include "game/cards/card_db.h"
#include "game/cards/opponent_card_db.h"
#include "platform/save/record_codec.h"
#include "platform/save/save_schema.h"

namespace {

template <class R>
void RoundTrip(const platform::record_codec::Json& array) {
  std::vector<R> records;
  for (const auto& element : array) {
    R record{};
    platform::record_codec::CodecError error;
    if (!platform::record_codec::DecodeRecord(element, record, nullptr, error)) return;
    records.push_back(std::move(record));
  }
  for (const R& record : records) {
    std::string text;
    platform::record_codec::CodecError error;
    if (!platform::record_codec::WriteRecord(record, text, error)) __builtin_trap();
    const auto again = platform::record_codec::Json::parse(text, nullptr, false);
    R decoded{};
    if (again.is_discarded() || !platform::record_codec::DecodeRecord(again, decoded, nullptr, error)) __builtin_trap();
    if (!(decoded == record)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The store's own bounds come first, as in SaveStore::Load.
  if (text.size() > platform::kMaxRecordsBytes ||
      engine::JsonNestingDepth(text, platform::kMaxRecordsDepth) > platform::kMaxRecordsDepth) {
    return 0;
  }
  const auto parsed = platform::record_codec::Json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) return 0;
  RoundTrip<game::CardDB>(parsed);
  RoundTrip<game::OpponentCardDB>(parsed);
  return 0;
}
