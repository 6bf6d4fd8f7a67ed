/*
 * Derives the native size of a texture picture from the part that uvRect shows.
 */
#include "engine/ui/raw_image.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

Vector2 RawImage::preferredSize() const {
  if (!texture) return {0, 0};
  // The absolute value keeps the size positive for a negative uvRect extent: 256 pixels at -0.5
  // give 128.
  return {static_cast<float>(texture->width()) * std::fabs(uvRect.width),
          static_cast<float>(texture->height()) * std::fabs(uvRect.height)};
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture) return;
  Vector2 s = preferredSize();
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
}

}  // namespace engine
