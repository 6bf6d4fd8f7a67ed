#pragma once
// Drives the blur strength of the blurred backdrop's material every frame.
#include "engine/core/world.h"
#include "engine/render/material.h"

namespace game {

class BlurController : public engine::Behaviour {
 public:
  static constexpr const char* kBlurSizeProperty = "_BlurSize";

  engine::MaterialPtr blurMaterial;
  float blurSize = 0.01f;

  void Update() override;
};

}  // namespace game
