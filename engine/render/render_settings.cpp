/*
 * Works out the light and the sky colours that drawing uses from a world's one settings object.
 * The main light comes from Light components first and from plain fields last. The sky is a
 * material whose gradient is written and evaluated here under the same property names.
 */
#include "engine/render/render_settings.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/math/mathf.h"

namespace engine {

RenderSettings& RenderSettings::Of(World& world) {
  if (auto* s = world.GetSystem<RenderSettings>()) return *s;
  return world.AddSystem<RenderSettings>();
}

RenderSettings::MainLightInfo RenderSettings::MainLight(World& world) const {
  const Light* chosen = nullptr;
  if (const Light* s = sun.get(); s && s->isActiveAndEnabled()) chosen = s;
  // Equally bright lights resolve to the first one found, as the comparison is strict. `sun` was
  // accepted above without the Directional test.
  if (!chosen) {
    for (const Light* l : world.FindObjectsOfType<Light>())
      if (l->type == LightType::Directional && l->isActiveAndEnabled() && (!chosen || l->intensity > chosen->intensity))
        chosen = l;
  }
  if (chosen) return {chosen->direction().normalized(), chosen->color, chosen->intensity};
  const Vector3 d = lightDirection.normalized();
  // A zero vector stays zero when normalised, so straight down stands in to keep the result a unit
  // vector.
  return {d == Vector3::zero() ? Vector3::down() : d, lightColor, lightIntensity};
}

MaterialPtr RenderSettings::MakeGradientSky(Color top, Color horizon, Color bottom, std::string name) {
  auto m = std::make_shared<Material>(std::move(name));
  m->lit = false;
  m->color = top;
  m->SetColor(kTopColor, top);
  m->SetColor(kHorizonColor, horizon);
  m->SetColor(kBottomColor, bottom);
  m->SetFloat(kExponent, 1.0f);
  return m;
}

Color RenderSettings::SkyColor(const Material& sky, float elevation) {
  const Color top = sky.GetColor(kTopColor, sky.color);
  const Color bottom = sky.GetColor(kBottomColor, top);
  const Color horizon = sky.GetColor(kHorizonColor, Color::Lerp(top, bottom, 0.5f));
  // With an exponent of 0, pow(0, 0) is 1 and the horizon itself would take the top colour.
  const float exponent = std::max(sky.GetFloat(kExponent, 1.0f), 1e-3f);
  const float e = Mathf::Clamp(elevation, -1.0f, 1.0f);
  const float t = std::pow(std::fabs(e), exponent);
  return e >= 0 ? Color::Lerp(horizon, top, t) : Color::Lerp(horizon, bottom, t);
}

}  // namespace engine
