#pragma once
// A component a bot looks up by type every frame (the run's state machine, the track factory, the
// runner, the collection's navigator), kept from frame to frame: the scene is searched again only
// once the one it had is destroyed, dying or (unless inactive ones count) no longer active, so
// while it stands it is the answer a search would give (each scene has one of each).
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace game {

template <class T>
class KeptLookup {
 public:
  explicit KeptLookup(bool includeInactive = false) : includeInactive_(includeInactive) {}

  T* Get(const engine::World& world) {
    T* kept = kept_.get();
    if (kept && !kept->destroyPending() && (includeInactive_ || kept->gameObject().activeInHierarchy())) return kept;
    kept = world.FindObjectOfType<T>(includeInactive_);
    kept_ = kept;
    return kept;
  }

 private:
  engine::Ref<T> kept_;
  bool includeInactive_;
};

}  // namespace game
