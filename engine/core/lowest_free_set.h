#pragma once
// A set of free indices that always hands out the lowest one. The object id table and the object
// pool use it so that, after a track is freed, the next one gets its ids and its memory in the
// same order as the first build did: walks in build order then run through memory in order
// instead of jumping about (a most-recently-freed-first list reverses and mixes the order a
// little more with every stage).
//
// One bit per index, and one summary bit per 64 of them, so finding the lowest costs a scan of
// index-count / 4096 words at worst. Main thread only.
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class LowestFreeSet {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  bool contains(std::uint32_t index) const {
    const std::size_t w = index / 64;
    return w < words_.size() && (words_[w] >> (index % 64) & 1);
  }

  void Insert(std::uint32_t index) {
    const std::size_t w = index / 64, s = w / 64;
    if (w >= words_.size()) {
      words_.resize(w + 1);
      summary_.resize(s + 1);
    }
    assert(!contains(index) && "index freed twice");
    words_[w] |= std::uint64_t{1} << (index % 64);
    summary_[s] |= std::uint64_t{1} << (w % 64);
    if (s < lowestSummary_) lowestSummary_ = s;
    ++count_;
  }

  void Erase(std::uint32_t index) {
    assert(contains(index));
    const std::size_t w = index / 64;
    words_[w] &= ~(std::uint64_t{1} << (index % 64));
    if (words_[w] == 0) summary_[w / 64] &= ~(std::uint64_t{1} << (w % 64));
    --count_;
  }

  /// The lowest index in the set, which must not be empty.
  std::uint32_t Lowest() {
    assert(count_ > 0);
    std::size_t s = lowestSummary_;
    while (summary_[s] == 0) ++s;
    lowestSummary_ = s;
    const std::size_t w = s * 64 + static_cast<std::size_t>(std::countr_zero(summary_[s]));
    return static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(words_[w])));
  }

  /// Removes and returns the lowest index in the set, which must not be empty.
  std::uint32_t TakeLowest() {
    const std::uint32_t index = Lowest();
    Erase(index);
    return index;
  }

 private:
  std::vector<std::uint64_t> words_;    // bit i % 64 of word i / 64: index i is free
  std::vector<std::uint64_t> summary_;  // bit w % 64 of word w / 64: words_[w] has a free index
  std::size_t lowestSummary_ = 0;       // no free index in the summary words before this one
  std::size_t count_ = 0;
};

}  // namespace engine
