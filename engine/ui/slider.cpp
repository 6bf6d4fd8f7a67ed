/*
 * Keeps a number inside a range and mirrors it in a fill and a handle. Changes by code, by a new
 * range or by the pointer all meet in Set, which constrains, stores, updates the visuals and then
 * notifies. A press either takes hold of the handle or jumps to the pointer; drags turn the
 * pointer's place on the track into a normalized value and follow the same path.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"
#include "engine/math/mathf.h"
#include "engine/ui/axis.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_utility.h"

namespace engine {

// The limits may come in either order: with min 10 and max 0, 12 becomes 10.
float Slider::Constrain(float v) const {
  v = Mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
  return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) {
    Debug::LogError(fmt::format("Slider '{}': NaN is not a value", gameObject().name()));
    return;
  }
  v = Constrain(v);
  const bool changed = v != value_;
  value_ = v;
  // Runs even when the value stayed the same, because the range may have changed: with min 0, a
  // value of 5 moves from 0.5 to 0.25 when max goes from 10 to 20.
  UpdateVisuals();
  // A listener may destroy this slider: nothing of it is touched after the call.
  if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
  if (Mathf::Approximately(min_, max_)) return 0;
  return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::set_normalizedValue(float n) { set_value(Mathf::Lerp(min_, max_, n)); }

// A range set in two calls passes through a mixed one: from 0 to 1 at value 0, min 50 gives 1 and
// then max 100 gives 50, each with an event.
void Slider::set_minValue(float v) {
  if (std::isnan(v)) return;
  min_ = v;
  Set(value_, true);
}

void Slider::set_maxValue(float v) {
  if (std::isnan(v)) return;
  max_ = v;
  Set(value_, true);
}

void Slider::set_wholeNumbers(bool whole) {
  whole_ = whole;
  Set(value_, true);
}

void Slider::set_direction(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::set_fillRect(RectTransform* rect) {
  fillRect_ = rect;
  UpdateVisuals();
}

void Slider::set_handleRect(RectTransform* rect) {
  handleRect_ = rect;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect_.get()) {
    // The anchors start as the whole track. A Filled image keeps them so, while a reversed plain
    // fill at 0.25 spans 0.75 to 1.
    Vector2 lo = Vector2::zero(), hi = Vector2::one();
    Image* image = fill->gameObject().GetComponent<Image>();
    if (image && image->type == Image::Type::Filled) image->set_fillAmount(n);
    else if (reversed()) ui::Set(lo, a, 1 - n);
    else ui::Set(hi, a, n);
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 lo = Vector2::zero(), hi = Vector2::one();
    const float at = reversed() ? 1 - n : n;
    ui::Set(lo, a, at);
    ui::Set(hi, a, at);
    handle->SetAnchors(lo, hi);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

bool Slider::MayDrag(const PointerEventData& e) const {
  return isActiveAndEnabled() && IsInteractable() && e.button == 0;
}

void Slider::FollowPointer(const PointerEventData& e) {
  // The track is the rect the handle (or the fill) moves in.
  RectTransform* moving = handleRect_ ? handleRect_.get() : fillRect_.get();
  RectTransform* track = moving ? moving->parentRect() : nullptr;
  if (!track) return;
  Vector2 local;
  if (!ui::ScreenPointToLocalPointInRectangle(*track, e.position, local)) return;
  const int a = axis();
  const Rect r = track->rect();
  const float length = a == 0 ? r.width : r.height;
  if (!(length > 0)) return;
  const float start = a == 0 ? r.x : r.y;
  // On a track starting at -100 and 200 long, a pointer at 20 holding the handle 10 off centre
  // gives (20 - 10 + 100) / 200 = 0.55.
  const float t = Mathf::Clamp01((ui::Get(local, a) - ui::Get(grabOffset_, a) - start) / length);
  set_normalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(e)) return;
  Selectable::OnPointerDown(e);
  grabOffset_ = Vector2::zero();
  RectTransform* handle = handleRect_.get();
  Vector2 local;
  if (handle && ui::RectangleContainsScreenPoint(*handle, e.position) &&
      ui::ScreenPointToLocalPointInRectangle(*handle, e.position, local)) {
    // Taking the handle leaves the value unchanged until a drag arrives.
    grabOffset_ = local - handle->rect().center();
  } else {
    FollowPointer(e);  // a press on the track jumps there
  }
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
  // Checked again on each drag event, so a slider disabled midway stops following.
  if (!MayDrag(e)) return;
  FollowPointer(e);
}

void Slider::HashState(StateHasher& h) const {
  Selectable::HashState(h);
  h.Add(min_);
  h.Add(max_);
  h.Add(value_);
  h.Add(whole_);
}

}  // namespace engine
