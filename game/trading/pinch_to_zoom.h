#pragma once
// Two-finger zoom and pan of a screen element, between its own size and twice it: spreading the
// fingers zooms in about the primary finger, moving them together pans, and the element never
// leaves the screen more than its zoom allows.
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace game {

class PinchToZoom : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> _zoomTargetRt;
  const float _ZOOM_IN_MAX = 2.0f;
  const float _ZOOM_OUT_MAX = 1.0f;
  const float _ZOOM_SPEED = 0.8f;
  bool _isZooming = false;

  void FixedUpdate() override;
};

}  // namespace game
