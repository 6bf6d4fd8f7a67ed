#pragma once
// A 64-bit fold of a world's state, used to prove that a seeded run repeats exactly.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class StateHasher {
 public:
  void Add(std::uint64_t v) {
    // FNV-1a over the value's bytes, little-endian order fixed by the shifts.
    for (int i = 0; i < 8; ++i) {
      h_ ^= (v >> (8 * i)) & 0xFF;
      h_ *= 0x100000001B3ull;
    }
  }
  void Add(std::int64_t v) { Add(static_cast<std::uint64_t>(v)); }
  void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
  void Add(bool v) { Add(static_cast<std::uint64_t>(v ? 1 : 0)); }
  void Add(float v) {
    if (v == 0.0f) v = 0.0f;  // -0 and +0 hash alike
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    if (v != v) bits = 0x7FC00000u;  // one NaN
    Add(static_cast<std::uint64_t>(bits));
  }
  void Add(std::string_view s) {
    Add(static_cast<std::uint64_t>(s.size()));
    for (unsigned char c : s) {
      h_ ^= c;
      h_ *= 0x100000001B3ull;
    }
  }
  void Add(Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(Quaternion q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace engine
