#include "game/bot/track_view.h"

#include <cmath>

#include "game/running/track_factory.h"

namespace game {

TrackView::~TrackView() { Clear(); }

void TrackView::Clear() {
  // A transform that is still there forgets the watch; a destroyed one took its list with it.
  for (const std::unique_ptr<Entry>& e : entries_)
    if (engine::Transform* t = e->transform.get()) t->RemoveObserver(e.get());
  entries_.clear();
  factory_.reset();
  objects_.reset();
  build_ = -1;
  children_ = -1;
}

void TrackView::Follow(TrackFactory* factory) {
  engine::GameObject* objects = factory ? factory->trackObjectParent.get() : nullptr;
  if (!objects) {
    if (!entries_.empty() || objects_.id()) Clear();
    return;
  }
  if (factory_.get() == factory && build_ == factory->builds() && objects_.get() == objects &&
      children_ == objects->transform().childCount())
    return;
  Clear();
  Collect(*objects);
  factory_ = factory;
  build_ = factory->builds();
}

void TrackView::Take(const engine::GameObject& objects) {
  Clear();
  Collect(objects);
}

void TrackView::Collect(const engine::GameObject& objects) {
  objects_ = &objects;
  children_ = objects.transform().childCount();
  // Inactive ones too: an object shown later (an item row's next item) is in the view already;
  // the look filters by activity every frame, as a fresh walk would.
  for (engine::BoxCollider* box : objects.GetComponentsInChildren<engine::BoxCollider>(true)) {
    auto e = std::make_unique<Entry>();
    e->collider = box;
    e->transform = &box->transform();
    box->transform().AddObserver(e.get());
    entries_.push_back(std::move(e));
  }
}

bool TrackView::Refresh(Entry& e) {
  engine::BoxCollider* box = e.collider.get();
  if (!box) {
    e.gone = true;
    return false;
  }
  // The same sums a fresh look makes, so the bot's choices do not change by a bit.
  const engine::Transform& t = box->transform();
  e.boxCentre = box->center();
  e.boxSize = box->size();
  const engine::Vector3 scale = t.lossyScale();
  e.box.centre = t.TransformPoint(e.boxCentre);
  e.box.right = t.right();
  e.box.forward = t.forward();
  e.box.sizeX = e.boxSize.x;
  e.box.sizeZ = e.boxSize.z;
  e.box.scaleX = std::abs(scale.x);
  e.box.scaleZ = std::abs(scale.z);
  e.stale = false;
  return true;
}

}  // namespace game
