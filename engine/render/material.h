#pragma once
// A material: colour, main texture, named float and colour properties, and whether it blends.
// Renderers share a material asset until code asks for their own copy (renderer.material()).
#include <map>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/render/texture.h"

namespace engine {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name(std::move(name)) {}

  std::string name;
  Color color = Color::white();
  TexturePtr mainTexture;
  /// Alpha-blended (sorted back to front) instead of opaque.
  bool transparent = false;
  /// Lit by the scene light (false: drawn in its flat colour, as skies and effects are).
  bool lit = true;

  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  /// The property, or `fallback` when it was never set.
  float GetFloat(const std::string& property, float fallback = 0) const;
  bool HasFloat(const std::string& property) const { return floats_.count(property) > 0; }
  void SetColor(const std::string& property, Color value);
  Color GetColor(const std::string& property, Color fallback = Color::white()) const;
  bool HasColor(const std::string& property) const;

  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Color>& colors() const { return colors_; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

inline float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

inline void Material::SetColor(const std::string& property, Color value) {
  if (property == "_Color") color = value;
  else colors_[property] = value;
}

inline Color Material::GetColor(const std::string& property, Color fallback) const {
  if (property == "_Color") return color;
  auto it = colors_.find(property);
  return it == colors_.end() ? fallback : it->second;
}

inline bool Material::HasColor(const std::string& property) const {
  return property == "_Color" || colors_.count(property) > 0;
}

}  // namespace engine
