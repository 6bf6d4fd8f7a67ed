/*
 * Computes the geometry of a drawn sprite. The setters keep fill origin and amount in range, so
 * the drawing code can use them unchecked. drawRect settles which local rect the sprite covers,
 * and BuildShape cuts the filled part out of it, working in 0..1 sprite coordinates and mapping
 * them to the rect only as each point is added.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Keeps fillOrigin_ a valid index: Radial360 looks its start angle up in a table of four.
int OriginCount(Image::FillMethod m) { return m == Image::FillMethod::Radial360 ? 4 : 2; }

// The point at `degrees` on the border of the square [-1, 1]^2, as seen from its centre.
Vector2 OnSquare(float degrees) {
  float c = std::cos(degrees * Mathf::Deg2Rad), s = std::sin(degrees * Mathf::Deg2Rad);
  // Dividing by the larger component pushes the circle point out to the border: 45 degrees gives
  // (0.71, 0.71) / 0.71 = (1, 1). The divisor is never below about 0.7, so it cannot be zero.
  float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}

}  // namespace

void Image::set_fillMethod(FillMethod method) {
  fillMethod_ = method;
  // Going from Radial360 with origin 3 to Horizontal resets to 0, while origin 1 exists in both
  // and is kept.
  if (fillOrigin_ >= OriginCount(method)) fillOrigin_ = 0;
}

void Image::set_fillOrigin(int origin) {
  if (origin < 0 || origin >= OriginCount(fillMethod_)) {
    Debug::LogError(fmt::format("Image '{}': fill origin {} is out of range 0..{} for its fill method",
                                gameObject().name(), origin, OriginCount(fillMethod_) - 1));
    return;
  }
  fillOrigin_ = origin;
}

// NaN becomes 0, which draws nothing.
void Image::set_fillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount); }

Rect Image::drawRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0 ||
      r.height <= 0)
    return r;
  const float spriteAspect = sprite->rect.width / sprite->rect.height;
  // The rect is wider than the sprite, so height is the limit: a square sprite in a 200 x 100 rect
  // gets w = 100 and starts 50 further right.
  if (r.width / r.height > spriteAspect) {
    float w = r.height * spriteAspect;
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
  }
  float h = r.width / spriteAspect;
  return {r.x, r.y + (r.height - h) / 2, r.width, h};
}

void Image::BuildShape(std::vector<Vector2>& positions, std::vector<Vector2>& coords) const {
  positions.clear();
  coords.clear();
  const Rect r = drawRect();
  // One uv gives both the sprite coordinate and the place in the rect, so a partial fill crops the
  // sprite instead of squeezing it.
  auto add = [&](Vector2 uv) {
    coords.push_back(uv);
    positions.push_back({r.x + uv.x * r.width, r.y + uv.y * r.height});
  };
  auto quad = [&](float u0, float v0, float u1, float v1) {
    add({u0, v0});
    add({u0, v1});
    add({u1, v1});
    add({u1, v0});
  };
  if (type != Type::Filled) {
    quad(0, 0, 1, 1);
    return;
  }
  const float f = fillAmount_;
  if (f <= 0) return;
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      if (fillOrigin_ == static_cast<int>(OriginHorizontal::Left)) quad(0, 0, f, 1);
      else quad(1 - f, 0, 1, 1);
      return;
    case FillMethod::Vertical:
      if (fillOrigin_ == static_cast<int>(OriginVertical::Bottom)) quad(0, 0, 1, f);
      else quad(0, 1 - f, 1, 1);
      return;
    case FillMethod::Radial360: {
      // Angles are taken on the unit square, so the sweep follows the rect's own proportions.
      static constexpr float kOriginAngle[] = {270, 0, 90, 180};  // bottom, right, top, left
      const float start = kOriginAngle[fillOrigin_];
      const float dir = fillClockwise ? -1.0f : 1.0f;
      const float sweep = f * 360.0f;
      auto toUV = [](Vector2 q) { return Vector2{(q.x + 1) / 2, (q.y + 1) / 2}; };
      add({0.5f, 0.5f});
      add(toUV(OnSquare(start)));
      std::vector<float> passed;  // corners crossed, as sweep distances from the start
      // Fan edges are straight, so each square corner inside the sweep needs its own point or it
      // would be cut off. Half a clockwise fill from the top (90 degrees, sweep 180) puts the
      // corners at distances 45, 315, 225 and 135; 45 and 135 pass, giving top right and then
      // bottom right.
      for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float d = Mathf::Repeat((corner - start) * dir, 360.0f);
        if (d > 0 && d < sweep) passed.push_back(d);
      }
      // The fan needs its points in sweep order, while the loop finds them in fixed angle order.
      std::sort(passed.begin(), passed.end());
      for (float d : passed) add(toUV(OnSquare(start + dir * d)));
      // At a full fill this lands on the start point again and closes the fan.
      add(toUV(OnSquare(start + dir * sweep)));
      return;
    }
  }
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect.width);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect.height);
}

Vector2 Image::preferredSize() const {
  if (!sprite) return {0, 0};
  return {sprite->rect.width, sprite->rect.height};
}

void Image::HashState(StateHasher& h) const {
  Graphic::HashState(h);
  h.Add(static_cast<int>(type));
  h.Add(static_cast<int>(fillMethod_));
  h.Add(fillOrigin_);
  h.Add(fillAmount_);
}

}  // namespace engine
