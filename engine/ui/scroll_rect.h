#pragma once
// Scrolls a content rect inside a viewport by dragging. Clamped movement keeps the content
// covering the viewport (content smaller than the viewport stays at its pivot's side); inertia
// lets it glide after a release, slowing by decelerationRate per second. Positions work in the
// content's parent's space, so the content should be a child of the viewport (the usual setup);
// buttons in the content lose their press once a drag starts.
//
// normalizedPosition: 0 shows the left / bottom end of the content, 1 the right / top end.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };

  Ref<RectTransform> content;
  /// The visible area; the scroll rect's own rect when unset.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  /// The fraction of the speed kept after one second of gliding.
  float decelerationRate = 0.135f;
  /// Raised with normalizedPosition whenever the content moved.
  Event<Vector2> onValueChanged;

  Vector2 normalizedPosition() const;
  void set_normalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void set_horizontalNormalizedPosition(float x);
  void set_verticalNormalizedPosition(float y);
  /// Canvas units per second while gliding.
  Vector2 velocity() const { return velocity_; }
  void set_velocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnDisable() override;
  void LateUpdate() override;
  void HashState(StateHasher& h) const override;

 private:
  struct Bounds {
    Vector2 min, max;
  };
  RectTransform* viewRect() const;
  /// Content and view bounds in the content's parent space, the content placed at `position`.
  bool ComputeBounds(Vector2 position, Bounds& contentBounds, Bounds& viewBounds) const;
  /// What moving the content to `position` would need to stay within the view (zero if fine).
  Vector2 ClampOffset(Vector2 position) const;
  bool PointerInContentSpace(Vector2 screen, Vector2& local) const;
  void SetContentPosition(Vector2 position);

  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
  Vector2 velocity_;
  Vector2 lastPosition_;
  bool hasLastPosition_ = false;
};

}  // namespace engine
