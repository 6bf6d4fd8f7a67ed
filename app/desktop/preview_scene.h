#pragma once
// "RunningPreview": a still look at the runner's world, built from what the game has so far (the
// road pieces, a capsule stand-in for the character, the sky, a HUD bar with text). It exists so
// the renderer can be checked by eye and by screenshots.
namespace engine {
class World;
}

namespace app::desktop {

inline constexpr const char* kPreviewSceneName = "RunningPreview";

void BuildPreviewScene(engine::World& world);

}  // namespace app::desktop
