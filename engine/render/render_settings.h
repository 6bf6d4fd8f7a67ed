#pragma once
// The scene's look that is not on any object: the sky, the ambient light, the sun and fog.
// One per world, found or added with RenderSettings::Of(world).
//
// Sky materials are vertical gradients the renderer draws behind everything: "_TopColor" straight
// up, "_HorizonColor" at the horizon, "_BottomColor" straight down, and the float "_Exponent"
// (default 1) that bends the blend (below 1 the horizon band is thinner). SkyColor() is the
// formula; MakeGradientSky() builds such a material.
#include <string>

#include "engine/core/frame_system.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/light.h"
#include "engine/render/material.h"

namespace engine {

class World;

class RenderSettings : public FrameSystem {
 public:
  static constexpr const char* kTopColor = "_TopColor";
  static constexpr const char* kHorizonColor = "_HorizonColor";
  static constexpr const char* kBottomColor = "_BottomColor";
  static constexpr const char* kExponent = "_Exponent";

  /// The world's settings, added on first use.
  static RenderSettings& Of(World& world);

  /// Drawn by cameras that clear to the skybox; null: they clear to their background colour.
  MaterialPtr skybox;
  Color ambientLight{0.45f, 0.47f, 0.55f, 1.0f};
  float ambientIntensity = 1.0f;
  /// The sun used when `sun` is not set and the scene has no directional Light.
  Vector3 lightDirection{-0.3f, -0.8f, 0.5f};
  Color lightColor{1.0f, 0.96f, 0.88f, 1.0f};
  float lightIntensity = 1.0f;
  /// A Light to use as the sun; ignored while it is missing or disabled.
  Ref<Light> sun;
  bool fog = false;
  Color fogColor{0.7f, 0.75f, 0.85f, 1.0f};
  float fogStartDistance = 50.0f;
  float fogEndDistance = 300.0f;

  struct MainLightInfo {
    Vector3 direction;  // unit, the way the light travels
    Color color;
    float intensity;
  };
  /// `sun` if it is usable, else the brightest enabled directional Light, else the fields above.
  MainLightInfo MainLight(World& world) const;

  static MaterialPtr MakeGradientSky(Color top, Color horizon, Color bottom, std::string name = "Sky");
  /// The sky's colour in a direction whose vertical component is `elevation` (-1 down .. 1 up).
  /// Missing colours fall back: top to the material colour, bottom to top, horizon to halfway.
  static Color SkyColor(const Material& sky, float elevation);
};

}  // namespace engine
