/*
 * Brings up the game scene in a headless world by attaching a save, registering the scene's
 * builder under "GameScene" and loading it by that name. The save comes first, so the scene is
 * built with the player's progress already in reach. Tracks and cards are prepared once, kept in
 * function-local statics and handed to the builder as shared pointers to const, so scenes and
 * worlds can use the same content. The builder stays registered with its own copy of those
 * pointers, which lets a later load of the same name build the scene again.
 */
#include "tests/game/content/game_scene_rig.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_utility.h"
#include "game/cards/save_keys.h"
#include "game/content/asset_paths.h"
#include "game/content/card_data_loader.h"
#include "game/content/game_scene.h"
#include "game/content/stage_templates.h"
#include "game/running/track_database.h"
#include "game/shell/game_services.h"
#include "game/stage/ui_manager.h"

namespace game_scene_rig {

namespace content = game::content;

// The lambda runs on the first call only. Its world serves just to load the tracks and is gone
// when it returns.
const content::GameSceneAssets& Assets() {
  static const content::GameSceneAssets assets = [] {
    testing_support::HeadlessWorld w;
    // Comes before the track load, which is given this world's resources to work with.
    content::RegisterStageTemplates(w.world());
    auto tracks = game::TrackDatabase::Load(content::AssetPath("tracks.json"), w->resources);
    auto design = game::CardDataLoader::Load(game::CardDataLoader::DefaultFile());
    // The test on the size matters because resize would pad a shorter list with blank girls. Ten
    // girls become two; one stays one.
    if (design.data->girls.size() > 2) design.data->girls.resize(2);  // stage 1's girl is enough
    return content::GameSceneAssets{std::make_shared<const game::TrackDatabase>(*tracks.database),
                                    std::make_shared<const game::CardContent>(game::CardContent::Prepare(*design.data))};
  }();
  return assets;
}

// Polled while the scene is still coming up, so a missing manager or canvas simply counts as not
// showing yet.
bool StageScreenShows() {
  game::UIManager* ui = game::UIManager::Instance();
  return ui && ui->canvas.get() && ui->canvas->activeInHierarchy();
}

// An open save marks the rig as set up: calling again with the same rig skips to the load and
// keeps the progress. A rig therefore belongs to one world, as a second would get neither the save
// nor the registration.
bool LoadGameScene(testing_support::HeadlessWorld& w, Rig& rig) {
  if (!rig.save) {
    auto opened = platform::SaveStore::Open(rig.dir / "save.db");
    if (!opened.store) return false;
    rig.save = std::make_shared<platform::SaveStore>(std::move(*opened.store));
    game::GameServices::Attach(w.world()).set_save(rig.save);
    const content::GameSceneAssets assets = Assets();
    w->sceneManager.Register({"GameScene", 1, [assets](engine::World& world) { content::BuildGameScene(world, assets); },
                              nullptr});
  }
  w->sceneManager.LoadScene("GameScene");
  w.StepFrame();
  // Gives up after 600 frames and returns false.
  return w.StepUntil(StageScreenShows, 600);
}

}  // namespace game_scene_rig

namespace content_testing {

namespace content = game::content;

GameSceneRig::GameSceneRig(int stage, std::uint64_t seed) : w(seed) {
  auto opened = platform::SaveStore::Open(dir / "save.db");
  EXPECT_TRUE(opened.store);
  store = std::make_shared<platform::SaveStore>(std::move(*opened.store));
  // At stage 0 nothing is written, so the scene meets a save without a stage number, as on a first
  // start.
  if (stage > 0) store->Save(game::save_keys::kStageNum, stage);
  game::GameServices::Attach(w.world()).set_save(store);
  static const std::shared_ptr<const game::CardContent> cards = [] {
    auto design = game::CardDataLoader::Load(game::CardDataLoader::DefaultFile());
    return std::make_shared<const game::CardContent>(game::CardContent::Prepare(*design.data));
  }();
  static const std::shared_ptr<const game::TrackDatabase> tracks = [] {
    testing_support::HeadlessWorld templates;
    content::RegisterStageTemplates(templates.world());
    auto loaded = game::TrackDatabase::Load(content::AssetPath("tracks.json"), templates->resources);
    return loaded.database ? std::make_shared<const game::TrackDatabase>(*loaded.database) : nullptr;
  }();
  content::GameSceneAssets assets{tracks, cards};
  w->sceneManager.Register(
      {"GameScene", 1, [assets](engine::World& world) { content::BuildGameScene(world, assets); }, nullptr});
  w->sceneManager.LoadScene("GameScene");
  w.StepFrames(5);
}

void GameSceneRig::Tap(const char* name) {
  engine::GameObject* go = w->Find(name);
  ASSERT_NE(go, nullptr) << name;
  ASSERT_TRUE(go->activeInHierarchy()) << name;
  // The click goes to a point on the screen, not to the object, so something lying over its centre
  // can take the tap instead.
  w.Click(engine::ui::ScreenCenterOf(*engine::ui::RectOf(go)));
  w.StepFrames(2);
}

}  // namespace content_testing
