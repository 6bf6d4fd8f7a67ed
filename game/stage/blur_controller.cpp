/*
 * Writes blurSize to the material each frame, so run-time changes take effect.
 */
#include "game/stage/blur_controller.h"

namespace game {

void BlurController::Update() {
  if (blurMaterial) blurMaterial->SetFloat(kBlurSizeProperty, blurSize);
}

}  // namespace game
