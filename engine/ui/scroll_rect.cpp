/*
 * Scrolls a content rect behind a view by changing its anchoredPosition. The drag handlers place
 * the content from the point where the drag began, while LateUpdate measures the drag's speed,
 * glides on with it after release and tells listeners about movement. Both go through ClampOffset,
 * which compares content and view as boxes in the space of the content's parent. Setting a
 * normalized position does not clamp; the next LateUpdate outside a drag does.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"
#include "engine/core/world.h"
#include "engine/ui/axis.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_utility.h"

namespace engine {
namespace {

constexpr float kSlack = 0.001f;  // canvas units: below this two edges count as aligned

void Grow(Vector2& lo, Vector2& hi, Vector3 p) {
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::Of(&transform());
}

// Gives the boxes as they would be with the content at `position`, without moving it, so a
// position can be tested before it is applied. On false the boxes are not filled in and must not
// be used.
bool ScrollRect::ComputeBounds(Vector2 position, Bounds& cb, Bounds& vb) const {
  RectTransform* c = content.get();
  RectTransform* parent = c ? c->parentRect() : nullptr;
  RectTransform* view = viewRect();
  if (!parent || !view) return false;
  // The parent's space is used because anchoredPosition is measured in its units, so differences
  // between box edges can be added to a position directly.
  auto into = [&](const RectTransform& rt, Bounds& b) {
    auto corners = rt.GetWorldCorners();
    Vector3 first = parent->WorldToLocal(corners[0]);
    b.min = b.max = {first.x, first.y};
    for (const Vector3& w : corners) Grow(b.min, b.max, parent->WorldToLocal(w));
  };
  into(*view, vb);
  into(*c, cb);
  const Vector2 shift = position - c->anchoredPosition();
  cb.min += shift;
  cb.max += shift;
  // Content smaller than the view counts as view-sized, grown away from its pivot, so clamping
  // keeps it at its pivot's side.
  const Vector2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    // Content 100 high in a view of 300 has an excess of 200. With pivot y 1 it all goes below the
    // content, so the top edge is the one held against the view.
    const float excess = (ui::Get(vb.max, a) - ui::Get(vb.min, a)) - (ui::Get(cb.max, a) - ui::Get(cb.min, a));
    if (excess > 0) {
      ui::Set(cb.min, a, ui::Get(cb.min, a) - excess * ui::Get(pivot, a));
      ui::Set(cb.max, a, ui::Get(cb.max, a) + excess * (1 - ui::Get(pivot, a)));
    }
  }
  return true;
}

// Returns the correction to add to `position`, zero on an axis that needs none or does not scroll.
Vector2 ScrollRect::ClampOffset(Vector2 position) const {
  Vector2 offset;
  Bounds cb, vb;
  if (movementType == MovementType::Unrestricted || !ComputeBounds(position, cb, vb)) return offset;
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? horizontal : vertical)) continue;
    const float cmin = ui::Get(cb.min, a), cmax = ui::Get(cb.max, a);
    const float vmin = ui::Get(vb.min, a), vmax = ui::Get(vb.max, a);
    // A view from 0 to 300 with content from 20 to 420 gives -20. ComputeBounds makes content at
    // least view-sized, so both edges cannot show a gap at once.
    if (cmin > vmin + kSlack) ui::Set(offset, a, vmin - cmin);
    else if (cmax < vmax - kSlack) ui::Set(offset, a, vmax - cmax);
  }
  return offset;
}

Vector2 ScrollRect::normalizedPosition() const {
  Bounds cb, vb;
  RectTransform* c = content.get();
  if (!c || !ComputeBounds(c->anchoredPosition(), cb, vb)) return {};
  Vector2 out;
  for (int a = 0; a < 2; ++a) {
    // Content of 500 in a view of 300 hides 200; when its low edge is 50 below the view's, the
    // result is 0.25. So 0 shows the left or bottom end and 1 the right or top.
    const float hidden = (ui::Get(cb.max, a) - ui::Get(cb.min, a)) - (ui::Get(vb.max, a) - ui::Get(vb.min, a));
    const float scrolled = ui::Get(vb.min, a) - ui::Get(cb.min, a);
    // With next to nothing hidden the division would blow up, so the answer snaps to one end.
    ui::Set(out, a, hidden <= kSlack ? (scrolled > kSlack ? 1.0f : 0.0f) : scrolled / hidden);
  }
  return out;
}

void ScrollRect::set_normalizedPosition(Vector2 p) {
  Bounds cb, vb;
  RectTransform* c = content.get();
  if (!c || !ComputeBounds(c->anchoredPosition(), cb, vb)) return;
  Vector2 position = c->anchoredPosition();
  for (int a = 0; a < 2; ++a) {
    const float value = ui::Get(p, a);
    // NaN leaves that axis where it is.
    if (std::isnan(value)) continue;
    const float hidden = (ui::Get(cb.max, a) - ui::Get(cb.min, a)) - (ui::Get(vb.max, a) - ui::Get(vb.min, a));
    // The inverse of normalizedPosition: 0.25 with 200 hidden puts the content's low edge 50 below
    // the view's.
    const float wantedMin = ui::Get(vb.min, a) - value * hidden;
    ui::Set(position, a, ui::Get(position, a) + wantedMin - ui::Get(cb.min, a));
  }
  // A glide still running would carry the content away from the requested place.
  velocity_ = {};
  SetContentPosition(position);
}

void ScrollRect::set_horizontalNormalizedPosition(float x) { set_normalizedPosition({x, normalizedPosition().y}); }

void ScrollRect::set_verticalNormalizedPosition(float y) { set_normalizedPosition({normalizedPosition().x, y}); }

// Measured in the parent's space, because the content's own space moves along with the drag.
bool ScrollRect::PointerInContentSpace(Vector2 screen, Vector2& local) const {
  RectTransform* c = content.get();
  RectTransform* parent = c ? c->parentRect() : nullptr;
  return parent && ui::ScreenPointToLocalPointInRectangle(*parent, screen, local);
}

void ScrollRect::SetContentPosition(Vector2 position) {
  if (RectTransform* c = content.get()) c->set_anchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button == 0) velocity_ = {};  // catching a gliding list stops it
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != 0 || !isActiveAndEnabled() || !content) return;
  // Measured from the press, not from where the drag threshold was crossed, so the content
  // stays under the finger.
  if (!PointerInContentSpace(e.pressPosition, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != 0 || !isActiveAndEnabled()) return;
  RectTransform* c = content.get();
  Vector2 local;
  if (!c || !PointerInContentSpace(e.position, local)) return;
  // Computed from the whole pointer movement, not step by step. After pulling 50 past an edge, the
  // pointer has to come back those 50 before the content moves again.
  Vector2 position = contentStart_ + (local - pointerStart_);
  const Vector2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  SetContentPosition(position + ClampOffset(position));
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == 0) dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  // Otherwise the first frame after enabling would compare with a position from before the pause
  // and report a move.
  hasLastPosition_ = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  // Unscaled time keeps lists gliding while the game's time scale is 0.
  const float dt = world().time.unscaledDeltaTime();
  Vector2 position = c->anchoredPosition();
  if (dragging_) {
    // The glide speed follows the recent drag speed, smoothed over about a tenth of a second.
    if (inertia && dt > 0 && hasLastPosition_) {
      Vector2 now = (position - lastPosition_) / dt;
      velocity_ = Vector2::Lerp(velocity_, now, dt * 10);
    }
  } else {
    if (!inertia) velocity_ = {};
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    if (dt > 0 && (velocity_.x != 0 || velocity_.y != 0)) {
      // The rate is the share of speed left after one second, whatever the frame rate: 0.25 over
      // half a second leaves half.
      velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
      // The decay alone only approaches zero, so speeds below 1 unit a second are cut off.
      if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
      if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
      position += velocity_ * dt;
    }
    // Also pulls the content back when it or the view changed size.
    Vector2 offset = ClampOffset(position);
    // Reaching an edge ends the glide on that axis; the other one goes on.
    if (offset.x != 0) velocity_.x = 0;
    if (offset.y != 0) velocity_.y = 0;
    position += offset;
    if (!(position == c->anchoredPosition())) SetContentPosition(position);
  }
  // Compares with the previous frame, so moves made by a drag or by other code are reported too.
  const bool moved = hasLastPosition_ && !(position == lastPosition_);
  lastPosition_ = position;
  hasLastPosition_ = true;
  // A listener may destroy this scroll rect: nothing of it is touched after the call.
  if (moved) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::HashState(StateHasher& h) const {
  h.Add(velocity_.x);
  h.Add(velocity_.y);
  h.Add(dragging_);
}

}  // namespace engine
