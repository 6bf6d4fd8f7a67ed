/*
 * Runs one-shot actions after a set amount of game time in the game scene. StartDebugTriggers
 * makes one object for each option that was given, and the component on it adds up frame times
 * until its delay is reached, then calls its action once. The triggers share no state, so both can
 * run side by side.
 */
#include "app/debug_triggers.h"

#include <functional>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/shell/settings_screen.h"
#include "game/stage/game_manager.h"
#include "platform/reachability/desktop_reachability.h"

namespace app {
namespace {

// Counts game time spent in the game scene and acts once.
class DebugTrigger : public engine::Behaviour {
 public:
  double after = 0;
  std::function<void()> action;

  void Update() override {
    // Time in other scenes is not counted, but elapsed_ is not reset either, so several visits to
    // the game scene add up.
    if (fired_ || world().sceneManager.GetActiveScene().name != game::GameManager::kGameSceneName) return;
    elapsed_ += world().time.deltaTime();
    if (elapsed_ < after) return;
    // Set before the call, so an action that leads back into Update cannot run a second time.
    fired_ = true;
    if (action) action();
  }

 private:
  double elapsed_ = 0;
  bool fired_ = false;
};

void Spawn(engine::World& world, double after, std::function<void()> action) {
  engine::GameObject* go = world.CreateGameObject("DebugTrigger");
  // The trigger is created once and may have to wait through scene changes before the game scene
  // is active, so its object must outlive them.
  world.DontDestroyOnLoad(go);
  auto* trigger = go->AddComponent<DebugTrigger>();
  trigger->after = after;
  trigger->action = std::move(action);
}

}  // namespace

void StartDebugTriggers(engine::World& world, std::optional<double> pauseAfter, std::optional<double> offlineAfter,
                        std::shared_ptr<platform::DesktopReachability> reachability) {
  if (pauseAfter) {
    Spawn(world, *pauseAfter, [] {
      engine::Debug::Log("--pause-after: opening the pause screen");
      // Looked up when the trigger fires, not when it is set up, because the screen need not exist
      // at start-up. Without one, the log line is all that happens.
      if (game::SettingsScreen* screen = game::SettingsScreen::Instance()) screen->Open();
    });
  }
  if (offlineAfter && reachability) {
    // The lambda holds its own shared_ptr, which keeps the reachability object alive for as long
    // as the trigger holds the action.
    Spawn(world, *offlineAfter, [reachability] {
      engine::Debug::Log("--offline-after: the network is off");
      reachability->SetOverride(engine::NetworkReachability::NotReachable);
    });
  }
}

}  // namespace app
