#pragma once
// The projection of the ground plane onto the preview picture: seen from above with forward (+z)
// up the picture and right (+x) to the right, at a fixed number of pixels per world unit, with a
// margin around the track and room at the top for the title and the legend.
#include <vector>

#include "engine/math/vector.h"

namespace tools::track_preview {

struct GroundBounds {
  engine::Vector2 min{0, 0};
  engine::Vector2 max{0, 0};
  bool empty = true;

  void Add(engine::Vector2 p);
  void Add(const std::vector<engine::Vector2>& points);
};

class TopDownView {
 public:
  struct Options {
    float pixelsPerUnit = 12;
    int margin = 60;      // pixels around the track
    int header = 120;     // pixels above it for the title and the legend
    int minWidth = 720;   // the title and legend need this much across
    int maxSide = 8192;   // a longer track is drawn at a smaller scale instead
  };

  /// A picture that holds `bounds` at the asked scale, or smaller when it would be too large.
  static TopDownView Fit(const GroundBounds& bounds, const Options& options);

  /// Pixel position (x right, y down from the top-left corner) of a ground point.
  engine::Vector2 ToPixel(engine::Vector2 ground) const;
  float ToPixels(float units) const { return units * scale_; }

  int width() const { return width_; }
  int height() const { return height_; }
  float pixelsPerUnit() const { return scale_; }

 private:
  int width_ = 1;
  int height_ = 1;
  float scale_ = 1;
  engine::Vector2 origin_;  // the ground point at pixel (0, 0)
};

}  // namespace tools::track_preview
