/*
 * Sets up the session's shell in one pass over the given world. Call it once per world: a second
 * call would add the scene logger again, doubling its lines, and create another object for each
 * manager.
 */
#include "game/shell/shell_services.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "game/shell/firebase_manager.h"
#include "game/shell/game_settings.h"
#include "game/shell/internet_connection_checker.h"

namespace game {
namespace {

void LogSceneLoaded(engine::Scene scene, engine::LoadSceneMode /*mode*/) {
  engine::Debug::Log("Scene loaded: " + scene.name);
}

}  // namespace

void StartShellServices(engine::World& world) {
  world.sceneManager.sceneLoaded.Add(engine::Delegate<engine::Scene, engine::LoadSceneMode>::Function(&LogSceneLoaded));
  world.CreateGameObject("FirebaseManager")->AddComponent<FirebaseManager>();
  world.CreateGameObject("InternetConnectionChecker")->AddComponent<InternetConnectionChecker>();
  GameSettings::Of(world);
}

}  // namespace game
