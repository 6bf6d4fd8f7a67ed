#pragma once
// The tutorial hand that shows the drag: a pointing hand seen from behind, its fingertip on the
// screen with a touch ring around it, light with a dark outline so it reads over road and sky.
// Pure, like the card art, and like it painted on first use.
#include "engine/render/texture.h"

namespace game::art {

inline constexpr int kSteerHandWidth = 200;
inline constexpr int kSteerHandHeight = 250;

/// kSteerHandWidth x kSteerHandHeight on a clear ground; the fingertip is near the top middle.
engine::TexturePtr PaintSteerHand();

}  // namespace game::art
