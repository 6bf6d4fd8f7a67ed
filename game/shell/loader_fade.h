#pragma once
// The fade both loaders use: 3 alpha a second of real time (a fade lasts 1/3 s), so a paused or
// slowed game never stalls it. The first step only waits a frame; a fade-out hides `owner` at
// its end.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class World;
}  // namespace engine

namespace game {

inline constexpr float kLoaderFadeSpeed = 3.0f;

engine::Routine LoaderFade(engine::World& world, engine::Ref<engine::CanvasGroup> group,
                           engine::Ref<engine::GameObject> owner, bool fadeIn);

/// The bar once the background load has reached 0.9: from 0.9 to 1 over the first second of
/// `secondsSinceLoaded` (real time).
float LoaderFinishingBar(float secondsSinceLoaded);
/// The bar counts as full within float rounding of sixty 1/60 s steps.
inline bool LoaderBarIsFull(float bar) { return bar >= 1.0f - 1e-5f; }

/// The loaders' percentage text: progress 0.5 reads "50.0%".
std::string LoaderPercentText(float progress);

}  // namespace game
