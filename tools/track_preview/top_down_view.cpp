/*
 * Maps ground points to picture pixels. GroundBounds grows a box point by point; Fit turns that
 * box and the options into a scale, a picture size and the ground point under pixel (0, 0), which
 * ToPixel then uses as its origin.
 */
#include "tools/track_preview/top_down_view.h"

#include <algorithm>
#include <cmath>

namespace tools::track_preview {

void GroundBounds::Add(engine::Vector2 p) {
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = {std::min(min.x, p.x), std::min(min.y, p.y)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y)};
}

void GroundBounds::Add(const std::vector<engine::Vector2>& points) {
  for (const engine::Vector2& p : points) Add(p);
}

TopDownView TopDownView::Fit(const GroundBounds& bounds, const Options& options) {
  TopDownView view;
  const GroundBounds b = bounds.empty ? GroundBounds{{-1, -1}, {1, 1}, false} : bounds;
  const float spanX = std::max(b.max.x - b.min.x, 1e-3f), spanZ = std::max(b.max.y - b.min.y, 1e-3f);
  float scale = options.pixelsPerUnit > 0 ? options.pixelsPerUnit : 1.0f;
  const float room = static_cast<float>(std::max(1, options.maxSide - 2 * options.margin - options.header));
  // The longer span sets the limit. With margin 220, header 120 and maxSide 8192, room is 7632, so
  // a track 1000 units long asked at 12 is drawn at about 7.6.
  scale = std::min(scale, room / std::max(spanX, spanZ));
  view.scale_ = scale;
  const int trackWidth = static_cast<int>(std::ceil(spanX * scale)) + 2 * options.margin;
  view.width_ = std::max(trackWidth, options.minWidth);
  view.height_ = static_cast<int>(std::ceil(spanZ * scale)) + 2 * options.margin + options.header;
  // The track sits centred across and below the header; the far end (largest z) at the top.
  const float left = static_cast<float>(view.width_ - trackWidth) / 2 + static_cast<float>(options.margin);
  // Chosen so that b.max.y lands on row margin + header, just under the header.
  view.origin_ = {b.min.x - left / scale, b.max.y + static_cast<float>(options.margin + options.header) / scale};
  return view;
}

engine::Vector2 TopDownView::ToPixel(engine::Vector2 ground) const {
  return {(ground.x - origin_.x) * scale_, (origin_.y - ground.y) * scale_};
}

}  // namespace tools::track_preview
