#pragma once
// Sends the game to "GameScene" through the loading overlay before its first frame; Load is the
// one call every scene change of the game goes through (the overlay when the world has one, a
// direct load otherwise, as in tests that build no overlay).
#include <string_view>

#include "engine/core/behaviour.h"

namespace engine {
class World;
}

namespace game {

class SceneLoader : public engine::Behaviour {
 public:
  static constexpr const char* kGameSceneName = "GameScene";

  void Start() override;

  /// Loads `sceneName` behind the loading overlay, so the player never sees a frozen frame.
  static void Load(engine::World& world, std::string_view sceneName);
};

}  // namespace game
