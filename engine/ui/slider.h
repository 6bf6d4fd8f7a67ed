#pragma once
// A value between minValue and maxValue, shown by a fill rect and a handle and set by pressing
// or dragging along the slider. The fill's anchors span the filled part (left to right: its
// anchorMax.x is the normalized value), or, when the fill is a Filled image, its fillAmount is
// the normalized value. The handle's anchors sit at the value.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  /// Raised with the new value whenever a change (by code or by the pointer) moves it.
  Event<float> onValueChanged;

  float value() const { return value_; }
  /// Clamped to the range (and rounded with wholeNumbers); NaN is refused (logged).
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void set_normalizedValue(float n);

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  /// Changing the range or wholeNumbers re-applies them to the value.
  void set_minValue(float v);
  void set_maxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void set_wholeNumbers(bool whole);
  Direction direction() const { return direction_; }
  void set_direction(Direction d);

  RectTransform* fillRect() const { return fillRect_.get(); }
  void set_fillRect(RectTransform* rect);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void set_handleRect(RectTransform* rect);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void HashState(StateHasher& h) const override;

 private:
  void Set(float v, bool notify);
  float Constrain(float v) const;
  void UpdateVisuals();
  void FollowPointer(const PointerEventData& e);
  bool MayDrag(const PointerEventData& e) const;
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool whole_ = false;
  Direction direction_ = Direction::LeftToRight;
  Vector2 grabOffset_;  // where the handle was taken, so it does not jump under the finger
};

}  // namespace engine
