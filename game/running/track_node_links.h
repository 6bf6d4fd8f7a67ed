#pragma once
// The linking both node kinds share.
#include <algorithm>
#include <vector>

#include "game/running/i_track_node.h"

namespace game {

class TrackNodeLinks {
 public:
  const std::vector<TrackNodeRef>& next() const { return next_; }
  const std::vector<TrackNodeRef>& prev() const { return prev_; }

  /// Returns false when `other` is already linked in that direction (the exchange ends there).
  bool AddNext(ITrackNode* other) { return Add(next_, other); }
  bool AddPrev(ITrackNode* other) { return Add(prev_, other); }

 private:
  static bool Add(std::vector<TrackNodeRef>& list, ITrackNode* other) {
    TrackNodeRef ref(other);
    if (std::find(list.begin(), list.end(), ref) != list.end()) return false;
    list.push_back(ref);
    return true;
  }
  std::vector<TrackNodeRef> next_;
  std::vector<TrackNodeRef> prev_;
};

}  // namespace game
