#pragma once
// What a bot sees of the track: every box collider under the track's object parent, in hierarchy
// order, with the collider's world box kept from frame to frame. A bot looks at the road every
// frame; walking the objects and working out their world poses each time was most of a headless
// run's cost, while the objects of a build hardly ever move.
//
// The view is taken again when the track is rebuilt (the factory's build counter), when the
// object parent is another one or has gained or lost objects. Each collider is held by a safe
// reference, so one destroyed since is skipped; its transform is watched, so a collider that moved
// (or whose parent moved) has its box worked out again before it is next looked at. A collider's
// own centre and size are design values: a change is noticed for colliders within reach only.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"

namespace game {

class TrackFactory;

class TrackView {
 public:
  /// A collider's box in the world, as of its last change.
  struct Box {
    engine::Vector3 centre;
    engine::Vector3 right;    // the collider's own axes
    engine::Vector3 forward;
    float sizeX = 0, sizeZ = 0;    // the box's edges, before scale
    float scaleX = 0, scaleZ = 0;  // the magnitude of the world scale on those axes
  };

  TrackView() = default;
  ~TrackView();
  TrackView(const TrackView&) = delete;
  TrackView& operator=(const TrackView&) = delete;

  /// Brings the view to the factory's current build (nothing to do while it is the same one).
  /// Null, or a factory without an object parent, leaves the view empty.
  void Follow(TrackFactory* factory);
  /// The colliders under `objects` now, with no build to follow (a one-off look).
  void Take(const engine::GameObject& objects);

  /// Calls `fn(collider, box)` for every enabled collider of an active object whose centre lies
  /// within `reach` of `point`, in hierarchy order: the colliders a fresh walk would give there.
  template <class Fn>
  void ForEachNear(engine::Vector3 point, float reach, Fn&& fn);

  /// Whether there is a track to look at (it may have no colliders).
  bool hasTrack() const { return objects_.get() != nullptr; }
  /// Colliders in the view (live or not).
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry : engine::TransformObserver {
    engine::Ref<engine::BoxCollider> collider;
    engine::Ref<engine::Transform> transform;
    Box box;
    engine::Vector3 boxCentre, boxSize;  // the collider's own values the box was worked out from
    bool stale = true;
    bool gone = false;
    void OnTransformChanged(engine::Transform&) override { stale = true; }
  };

  void Clear();
  void Collect(const engine::GameObject& objects);
  static bool Refresh(Entry& e);

  std::vector<std::unique_ptr<Entry>> entries_;  // owned apart: the transforms hold their addresses
  engine::Ref<TrackFactory> factory_;
  int build_ = -1;
  engine::Ref<const engine::GameObject> objects_;
  int children_ = -1;
};

template <class Fn>
void TrackView::ForEachNear(engine::Vector3 point, float reach, Fn&& fn) {
  const float reach2 = reach * reach;
  for (const std::unique_ptr<Entry>& owned : entries_) {
    Entry& e = *owned;
    if (e.gone) continue;
    if (e.stale && !Refresh(e)) continue;
    if ((e.box.centre - point).sqrMagnitude() > reach2) continue;
    engine::BoxCollider* box = e.collider.get();
    if (!box) {
      e.gone = true;
      continue;
    }
    if (box->destroyPending() || !box->enabled() || !box->gameObject().activeInHierarchy()) continue;
    if ((box->center() != e.boxCentre || box->size() != e.boxSize) && !Refresh(e)) continue;
    fn(*box, static_cast<const Box&>(e.box));
  }
}

}  // namespace game
