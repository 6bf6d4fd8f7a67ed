#pragma once
// The game scene "GameScene", built in code: the cards, the stage screen, the camera, the track
// object with its state machine, path, factories and runner template, the game manager, the
// sky materials, the scenery and the finish confetti. Also the development scene "RunTest" (the
// bare running spine on a stage's route).
#include <memory>

#include "engine/core/world.h"
#include "game/content/card_content.h"
#include "game/running/track_database.h"

namespace game::content {

inline constexpr const char* kRunTestSceneName = "RunTest";

struct GameSceneAssets {
  std::shared_ptr<const TrackDatabase> tracks;
  std::shared_ptr<const CardContent> cards;
};

void BuildGameScene(engine::World& world, const GameSceneAssets& assets);
/// The route of stage `stage` without its objects, the runner, the start button and the camera.
void BuildRunTestScene(engine::World& world, const GameSceneAssets& assets, int stage, bool autoplay);

}  // namespace game::content
