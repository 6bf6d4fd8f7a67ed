#pragma once
// Per-axis access to 2-D vectors, so layout code can run once for x (0) and once for y (1).
#include "engine/math/vector.h"

namespace engine::ui {

inline float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

}  // namespace engine::ui
