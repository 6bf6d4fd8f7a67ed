/*
 * Start passes the fixed scene name to Load, which picks its route anew on each call by asking
 * whether the world has an overlay.
 */
#include "game/shell/scene_loader.h"

#include <string>

#include "engine/core/world.h"
#include "game/shell/loading_scene_controller.h"

namespace game {

void SceneLoader::Start() { Load(world(), kGameSceneName); }

void SceneLoader::Load(engine::World& world, std::string_view sceneName) {
  if (LoadingSceneController* overlay = LoadingSceneController::Instance(world)) {
    overlay->LoadScene(std::string(sceneName));
  } else {
    world.sceneManager.LoadScene(sceneName);
  }
}

}  // namespace game
