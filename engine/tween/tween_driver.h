#pragma once
// What a value tween animates: reads its start, knows how far it goes, writes a value.
#include <cstdint>

namespace engine::detail {

class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  /// Reads the start value; with `relative` the end value is an offset from it.
  virtual void Capture(bool relative) = 0;
  /// How far the value travels in one loop (units or degrees), for speed-based tweens.
  virtual float Distance() const = 0;
  /// Writes the value at eased progress `e` (Back and Elastic leave 0..1) of a loop that begins
  /// `increments` whole changes past the start (incremental loops; 0 otherwise).
  virtual void Apply(float e, std::int64_t increments) = 0;
};

}  // namespace engine::detail
