#pragma once
// What an impression earned, reported by the paid event.
#include <cstdint>
#include <string>

namespace platform {

struct AdValue {
  enum class Precision { Unknown, Estimated, PublisherProvided, Precise };

  /// The amount in millionths of the currency unit.
  std::int64_t valueMicros = 0;
  /// ISO 4217 code, e.g. "USD".
  std::string currencyCode;
  Precision precision = Precision::Estimated;
};

}  // namespace platform
