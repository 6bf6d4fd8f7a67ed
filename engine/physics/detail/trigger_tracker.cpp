/*
 * Touch gathers a step's pairs in current_, and EndStep compares them with touching_ to derive the
 * events, then makes them the new touching_. This keeps touching_ sorted and free of duplicates,
 * which both the next merge and the binary search in IsTouching need. Forget only removes pairs,
 * so the order survives it.
 */
#include "engine/physics/detail/trigger_tracker.h"

#include <algorithm>

namespace engine::detail {

void TriggerTracker::Touch(const TriggerPair& pair) {
  TriggerPair p = pair;
  // Numbers, ids and entries swap together so each stays with its collider. Touches given as (7,
  // 3) and (3, 7) both become (3, 7) and later collapse into one.
  if (p.first > p.second) {
    std::swap(p.first, p.second);
    std::swap(p.firstId, p.secondId);
    std::swap(p.firstEntry, p.secondEntry);
  }
  current_.push_back(p);
}

void TriggerTracker::EndStep(std::vector<TriggerEvent>& events) {
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end(),
                             [](const TriggerPair& a, const TriggerPair& b) { return a.SameAs(b); }),
                 current_.end());
  std::vector<TriggerEvent> enters;
  auto a = touching_.begin();
  auto b = current_.begin();
  // Both lists are walked in step. With (1,2), (1,3) before and (1,3), (2,4) now, (1,2) exits,
  // (1,3) gives no event and (2,4) enters.
  while (a != touching_.end() || b != current_.end()) {
    if (b == current_.end() || (a != touching_.end() && *a < *b)) {
      events.push_back({TriggerEvent::Kind::Exit, *a++});
    } else if (a == touching_.end() || *b < *a) {
      enters.push_back({TriggerEvent::Kind::Enter, *b++});
    } else {
      ++a;
      ++b;
    }
  }
  events.insert(events.end(), enters.begin(), enters.end());
  touching_.swap(current_);
  current_.clear();
}

void TriggerTracker::Forget(std::uint64_t sequence) {
  std::erase_if(touching_, [sequence](const TriggerPair& p) { return p.first == sequence || p.second == sequence; });
}

bool TriggerTracker::IsTouching(std::uint64_t seqA, std::uint64_t seqB) const {
  if (seqA > seqB) std::swap(seqA, seqB);
  TriggerPair key;
  key.first = seqA;
  key.second = seqB;
  auto it = std::lower_bound(touching_.begin(), touching_.end(), key);
  return it != touching_.end() && it->SameAs(key);
}

}  // namespace engine::detail
