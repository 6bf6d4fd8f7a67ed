#pragma once
// Seedable random numbers. The generator (xoshiro128**) and the conversions are our own, so a
// seed gives the same sequence with every compiler and standard library.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { InitState(seed); }

  void InitState(std::uint64_t seed);
  /// An integer in [min, max); min itself when max <= min.
  int Range(int min, int max);
  /// A float in [min, max], both ends included.
  float Range(float min, float max);
  /// A float in [0, 1], both ends included.
  float value();
  std::uint32_t NextUInt();

 private:
  std::uint32_t s_[4];
};

}  // namespace engine
