#pragma once
// A light in the scene. A directional light shines along its transform's +z; the renderer uses
// RenderSettings::MainLight() for the one sun it shades with and may add point lights.
#include "engine/core/behaviour.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  /// Reach of a point light in world units.
  float range = 10.0f;

  Vector3 direction() const { return transform().forward(); }
};

}  // namespace engine
