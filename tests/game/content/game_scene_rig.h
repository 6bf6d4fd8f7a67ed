#pragma once
// The game scene as the app builds it, in a headless world with a scratch save: the shipped
// tracks and the first two girls' cards (enough for the first stages).
#include <memory>

#include "game/content/game_scene.h"
#include "platform/save/save_store.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace game_scene_rig {

/// Prepared once per test program.
const game::content::GameSceneAssets& Assets();

struct Rig {
  save_test::ScratchDir dir;
  std::shared_ptr<platform::SaveStore> save;
};

/// Opens a save in `rig`'s folder for `w`, registers "GameScene" and loads it; true once the
/// stage screen shows.
bool LoadGameScene(testing_support::HeadlessWorld& w, Rig& rig);
/// The stage screen is up (its canvas shows).
bool StageScreenShows();

}  // namespace game_scene_rig
