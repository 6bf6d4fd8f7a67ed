/*
 * Turns two touches into a zoom and a pan of one screen element. Each fixed step compares the
 * fingers' present distance with their previous one, changes the scale, shifts the position to
 * match, then adds the pan and clamps it to the zoomed size. The order matters because both the
 * shift and the limits use the new scale.
 */
#include "game/trading/pinch_to_zoom.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace game {
namespace {

using engine::Vector2;

// Maps the screen to -1 to 1 on each axis with 0 at the centre: on a width of 1080, x = 810 gives
// 0.5.
Vector2 Normalised(Vector2 p, float w, float h) { return {(p.x - w / 2) / (w / 2), (p.y - h / 2) / (h / 2)}; }

float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

}  // namespace

void PinchToZoom::FixedUpdate() {
  engine::RectTransform* target = _zoomTargetRt.get();
  if (!target || !target->gameObject().activeInHierarchy()) return;
  const engine::Input& input = world().input;
  if (input.touchCount() != 2) {
    _isZooming = false;
    return;
  }
  _isZooming = true;
  const float w = static_cast<float>(world().screen.width);
  const float h = static_cast<float>(world().screen.height);
  const engine::Touch t0 = input.GetTouch(0);
  const engine::Touch t1 = input.GetTouch(1);
  const float current = Distance(Normalised(t0.position, w, h), Normalised(t1.position, w, h));
  const float previous = Distance(Normalised(t0.position - t0.deltaPosition, w, h),
                                  Normalised(t1.position - t1.deltaPosition, w, h));

  const float s = target->localScale().x;
  // Multiplying by the present scale keeps zooming proportional. From scale 1, a distance growing
  // from 0.5 to 0.75 gives 0.25 * 0.8 = 0.2, so the scale becomes 1.2.
  float d = (current - previous) * s * _ZOOM_SPEED;
  const float scale = std::clamp(s + d, _ZOOM_OUT_MAX, _ZOOM_IN_MAX);
  // A step cut off by a limit must not shift the element as if the full zoom had happened.
  if (scale != s + d) d = 0;
  target->set_localScale({scale, scale, scale});

  // Zoom about the primary finger.
  const Vector2 c = input.mousePosition() - Vector2{w / 2, h / 2};
  const Vector2 a = target->anchoredPosition();
  target->set_anchoredPosition(a - (c - a) * (d / scale));

  // Pan with the fingers' average movement, never showing past the element's zoomed edges.
  const Vector2 m = (t0.deltaPosition + t1.deltaPosition) * 0.5f;
  Vector2 p = target->anchoredPosition() + m;
  // At scale 1.5 and width 1080 the element may move 270 either way; at scale 1 the limit is 0 and
  // it stays centred. A scale below 1 would make the clamp bounds cross.
  const float limitX = (scale * w - w) / 2;
  const float limitY = (scale * h - h) / 2;
  p.x = std::clamp(p.x, -limitX, limitX);
  p.y = std::clamp(p.y, -limitY, limitY);
  target->set_anchoredPosition(p);
}

}  // namespace game
