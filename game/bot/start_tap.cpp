/*
 * Spreads a tap over two calls of Step, with down_ remembering the press in between, so the caller
 * repeats it once a frame until it returns true.
 */
#include "game/bot/start_tap.h"

#include "engine/ui/ui_utility.h"

namespace game {

bool StartTap::Step(engine::World& world, const RunningManager& run) {
  engine::GameObject* start = world.Find("StartButton");
  if (run.GameState() != RunningGameState::Ready || !start || !start->activeInHierarchy()) return false;
  const engine::Vector2 at = engine::ui::ScreenCenterOf(*engine::ui::RectOf(start));
  if (!down_) {
    world.input.InjectPointerDown(at);
    down_ = true;
    return false;
  }
  world.input.InjectPointerUp(at);
  down_ = false;
  return true;
}

}  // namespace game
