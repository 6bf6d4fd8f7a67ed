#pragma once
// The game scene as the app builds it, in a headless world with a scratch save. Two ways in:
// game_scene_rig loads the shipped tracks with the first two girls' cards (enough for the first
// stages) into a world of the test's own; content_testing::GameSceneRig owns its world and loads
// every shipped card, saves the player's stage first, and taps named objects.
#include <cstdint>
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

namespace content_testing {

struct GameSceneRig {
  /// Saves `stage` as the player's stage (when above 0) before the scene loads.
  explicit GameSceneRig(int stage, std::uint64_t seed = 1);

  // A finger's tap on the object's centre, through the event system.
  void Tap(const char* name);

  save_test::ScratchDir dir;
  testing_support::HeadlessWorld w;
  std::shared_ptr<platform::SaveStore> store;
};

}  // namespace content_testing
