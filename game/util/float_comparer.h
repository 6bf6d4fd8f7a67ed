#pragma once
// Equality and hash for float keys. Exact equality on purpose: a cache keyed by the durations
// written in code wants 2.0 to find 2.0, not a neighbour within some tolerance.
#include <cstddef>
#include <functional>

namespace game {

struct FloatComparer {
  bool operator()(float x, float y) const noexcept { return x == y; }
  /// The standard library's hash of the value (0 and -0 compare equal and hash alike).
  std::size_t operator()(float x) const noexcept { return std::hash<float>{}(x); }
};

}  // namespace game
