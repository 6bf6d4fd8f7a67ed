#pragma once
// The set of collider pairs that touched after the last step, and the enter/exit events that come
// from comparing it with this step's. Pairs are keyed by the colliders' registration order, so
// events come out in the same order in every run, whatever the object ids or addresses.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine::detail {

struct ColliderEntry;

struct TriggerPair {
  std::uint64_t first = 0;  // the lower registration number
  std::uint64_t second = 0;
  ObjectId firstId;
  ObjectId secondId;
  // Valid while both colliders are registered: leaving forgets the pair.
  ColliderEntry* firstEntry = nullptr;
  ColliderEntry* secondEntry = nullptr;

  bool SameAs(const TriggerPair& o) const { return first == o.first && second == o.second; }
  bool operator<(const TriggerPair& o) const { return first != o.first ? first < o.first : second < o.second; }
};

struct TriggerEvent {
  enum class Kind { Enter, Exit };
  Kind kind;
  TriggerPair pair;
};

class TriggerTracker {
 public:
  /// Starts collecting this step's touching pairs.
  void BeginStep() { current_.clear(); }
  void Touch(const TriggerPair& pair);
  /// Ends the step: appends exits, then enters, each in pair order.
  void EndStep(std::vector<TriggerEvent>& events);
  /// Drops every pair of a collider that left the physics, without events.
  void Forget(std::uint64_t sequence);
  /// The pairs touching after the last step, sorted.
  const std::vector<TriggerPair>& touching() const { return touching_; }
  bool IsTouching(std::uint64_t seqA, std::uint64_t seqB) const;

 private:
  std::vector<TriggerPair> touching_;
  std::vector<TriggerPair> current_;
};

}  // namespace engine::detail
