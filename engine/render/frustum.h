#pragma once
// What a camera can see, as six planes facing inwards (left, right, bottom, top, near, far), so
// the renderer can skip whatever lies wholly outside. Built from the same view-projection the
// frame is drawn with (camera shake included), perspective or orthographic alike.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/bounds.h"

namespace engine {

class Frustum {
 public:
  /// Clip space as OpenGL has it: -w <= x, y, z <= w.
  static Frustum FromViewProjection(const glm::mat4& viewProjection);

  /// False only when the box lies wholly outside one of the planes. A box near a corner of the
  /// view outside it may still count as inside: that draws a little too much, never too little.
  bool Intersects(const Bounds& worldBox) const;

 private:
  // (normal, offset): a point p is on the inner side when dot(normal, p) + offset >= 0.
  std::array<glm::vec4, 6> planes_{};
};

}  // namespace engine
