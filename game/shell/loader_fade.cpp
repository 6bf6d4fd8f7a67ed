/*
 * Holds the loaders' shared fade coroutine and the arithmetic for their finishing bar and
 * percentage text.
 */
#include "game/shell/loader_fade.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"

namespace game {

engine::Routine LoaderFade(engine::World& world, engine::Ref<engine::CanvasGroup> group,
                           engine::Ref<engine::GameObject> owner, bool fadeIn) {
  float timer = 0.0f;
  // The timer may step past 1, and the clamp then lands alpha exactly on its end value. With 0.1 s
  // frames it goes 0.3, 0.6, 0.9, 1.2, so the fourth step shows 1 (or 0 when fading out).
  while (timer <= 1.0f) {
    co_await engine::NextFrame{};
    timer += kLoaderFadeSpeed * world.time.unscaledDeltaTime();
    const float t = std::clamp(timer, 0.0f, 1.0f);
    if (engine::CanvasGroup* g = group.get()) g->set_alpha(fadeIn ? t : 1.0f - t);
  }
  if (!fadeIn)
    if (engine::GameObject* go = owner.get()) go->SetActive(false);
}

float LoaderFinishingBar(float secondsSinceLoaded) {
  // Half a second gives 0.95; anything from one second on stays at 1.
  return 0.9f + 0.1f * std::clamp(secondsSinceLoaded, 0.0f, 1.0f);
}

std::string LoaderPercentText(float progress) { return fmt::format("{:.1f}%", progress * 100.0f); }

}  // namespace game
