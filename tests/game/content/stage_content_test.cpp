// The shipped stages and their templates: the design file loads against the real templates, every
// stage can be played from its start gates to its finish rush, the templates have the structure
// their components look for, and the bot plays stage 1 of the real game scene to its end, the
// same way twice.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/box_collider.h"
#include "engine/render/text_mesh.h"
#include "game/bot/stage_bot.h"
#include "game/content/asset_paths.h"
#include "game/content/card_data_loader.h"
#include "game/content/game_scene.h"
#include "game/content/stage_templates.h"
#include "game/running/track_database.h"
#include "game/shell/game_services.h"
#include "game/stage/final.h"
#include "game/stage/finish_wall_manager.h"
#include "game/stage/gate.h"
#include "game/stage/item.h"
#include "game/stage/pad.h"
#include "game/stage/player.h"
#include "game/stage/ui_manager.h"
#include "platform/save/save_store.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace {

using game::RouteData;
using game::TrackDatabase;
namespace content = game::content;

// Tests the shipped stages as data, as templates and as a played game. ShippedTracks reads the
// design file once into a shared, read-only database, in a world that exists just for the load;
// the route checks and the played stage both use that copy. The template test instantiates each
// stage template and looks at its children and tags. PlayFirstStage builds a new save, world and
// scene on each call and returns a small record, so two calls with one seed can be compared by
// their state hash.
std::shared_ptr<const TrackDatabase> ShippedTracks() {
  static const std::shared_ptr<const TrackDatabase> tracks = [] {
    testing_support::HeadlessWorld w;
    content::RegisterStageTemplates(w.world());
    auto loaded = TrackDatabase::Load(content::AssetPath("tracks.json"), w->resources);
    // EXPECT rather than ASSERT, since a fatal assertion needs a function that returns void. A
    // failed load gives null instead, and the route test stops on that.
    EXPECT_TRUE(loaded.database) << loaded.error;
    return loaded.database ? std::make_shared<const TrackDatabase>(*loaded.database) : nullptr;
  }();
  return tracks;
}

TEST(StageContent, EveryShippedStageRunsFromItsStartGatesIntoAFinishWithRoomForTheRush) {
  auto tracks = ShippedTracks();
  ASSERT_NE(tracks, nullptr);
  ASSERT_GE(tracks->routeData.size(), 10u);
  ASSERT_EQ(tracks->routeData.size(), tracks->trackObjectData.size());
  // Gathered over all the stages and checked after the loop, so a single stage may use one side
  // and have no turns.
  bool angel = false, devil = false, left = false, right = false;
  for (std::size_t stage = 0; stage < tracks->routeData.size(); ++stage) {
    SCOPED_TRACE(stage);
    const auto& route = tracks->routeData[stage].route;
    const auto& objects = tracks->trackObjectData[stage].trackObjects;
    (tracks->TrackBasicType(static_cast<int>(stage)) ? angel : devil) = true;
    for (auto s : route) {
      left |= s == RouteData::PieceShape::Left;
      right |= s == RouteData::PieceShape::Right;
    }
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(objects.front().prefabName, "StartGates");
    EXPECT_EQ(objects.front().location, 0);
    int finishes = 0;
    for (const auto& e : objects) {
      EXPECT_LT(e.location, static_cast<int>(route.size())) << e.prefabName << " is never placed";
      if (e.prefabName != "Finish") continue;
      ++finishes;
      // 20 walls 2.5 apart from 6 units past the trigger: the rush needs 55 units of straight
      // road before the end node, or the run would end in the middle of it.
      const int after = static_cast<int>(route.size()) - e.location - 1;
      // A piece counts 10 and the finish's own piece adds 5: five pieces after it give 55 and
      // fail, six give 65 and pass.
      EXPECT_GE(after * 10 + 5, 56);
      // Starts at the piece the finish itself stands on, so that one has to be straight as well.
      for (std::size_t i = static_cast<std::size_t>(e.location); i < route.size(); ++i)
        EXPECT_EQ(route[i], RouteData::PieceShape::Straight) << "piece " << i << " after the finish";
    }
    EXPECT_EQ(finishes, 1);
  }
  EXPECT_TRUE(angel && devil) << "both basic sides are used";
  EXPECT_TRUE(left && right) << "both turns are used";
}

TEST(StageContent, TemplatesHaveTheChildrenTheirComponentsLookFor) {
  testing_support::HeadlessWorld w;
  content::RegisterStageTemplates(w.world());
  for (const std::string& name : content::StageTemplateNames()) {
    SCOPED_TRACE(name);
    engine::GameObject* go = w->Instantiate(w->resources.Load(name), nullptr);
    ASSERT_NE(go, nullptr);
    // Gates marked as a real reward are left out of these structure checks.
    if (auto* gate = go->GetComponent<game::Gate>(); gate && !gate->isRealReward) {
      EXPECT_EQ(go->tag(), "Gate");
      ASSERT_GE(go->transform().childCount(), 3);
      EXPECT_NE(go->transform().GetChild(0)->gameObject().GetComponent<engine::TextMesh>(), nullptr);
      EXPECT_NE(gate->gateModel.get(), nullptr);
      // Children are found by index here, so their order in the template matters: the fifth child
      // of a boost gate must hold exactly two objects.
      if (gate->isBoostReward) {
        EXPECT_EQ(go->transform().GetChild(4)->childCount(), 2);
      }
    }
    if (go->tag() == "ItemSet" || go->tag() == "PadSet") {
      EXPECT_GT(go->transform().childCount(), 1);
    }
    for (auto* item : go->GetComponentsInChildren<game::Item>()) {
      EXPECT_EQ(item->gameObject().tag(), "Item");
      EXPECT_EQ(item->transform().childCount(), 2);
    }
    for (auto* pad : go->GetComponentsInChildren<game::Pad>()) EXPECT_EQ(pad->gameObject().tag(), "Pad");
    if (auto* final = go->GetComponent<game::Final>()) {
      EXPECT_NE(final->playerpos.get(), nullptr);
      EXPECT_NE(final->camerapos.get(), nullptr);
      auto* walls = go->GetComponentInChildren<game::FinishWallManager>();
      ASSERT_NE(walls, nullptr);
      // The same 20 walls that the room behind the finish is measured for.
      EXPECT_EQ(walls->walls.size(), 20u);
      for (auto& wall : walls->walls) EXPECT_EQ(wall->gameObject().tag(), "FinishWall");
    }
  }
}

// The real game scene on an empty save, played by the bot until the stage-end panel opens.
struct PlayedStage {
  std::uint64_t hash = 0;
  // Set from the EndingUI panel alone, so a stage that ends without that panel open leaves it
  // false.
  bool completed = false;
  int walls = 0;
  bool sideSelected = false;
};

PlayedStage PlayFirstStage(std::uint64_t seed) {
  // Declared before the world so that it is destroyed after it, since the world's services hold
  // the store opened in this directory.
  save_test::ScratchDir dir;
  auto opened = platform::SaveStore::Open(dir / "save.db");
  EXPECT_TRUE(opened.store);
  testing_support::HeadlessWorld w(seed);
  game::GameServices::Attach(w.world()).set_save(std::make_shared<platform::SaveStore>(std::move(*opened.store)));
  static const std::shared_ptr<const game::CardContent> cards = [] {
    auto design = game::CardDataLoader::Load(game::CardDataLoader::DefaultFile());
    return std::make_shared<const game::CardContent>(game::CardContent::Prepare(*design.data));
  }();
  content::GameSceneAssets assets{ShippedTracks(), cards};
  w->sceneManager.Register({"GameScene", 1, [assets](engine::World& world) { content::BuildGameScene(world, assets); },
                            nullptr});
  w->sceneManager.LoadScene("GameScene");
  // The seed drives the bot as well as the world, so even the random choice of side has to come
  // out the same on a second call.
  game::StageBot* bot = game::StageBot::Spawn(w.world(), seed, game::StageBot::SidePolicy::Random);
  PlayedStage played;
  const bool ended = w.StepUntil([&] { return bot->stagesEnded() > 0; }, 60 * 90);
  EXPECT_TRUE(ended) << "the bot did not reach the end of stage 1 in 90 s";
  game::Player* player = game::Player::Instance();
  game::UIManager* ui = game::UIManager::Instance();
  // Without an end or without the two instances the record keeps its defaults, which fail the
  // checks in the test instead of dereferencing null.
  if (!ended || !player || !ui) return played;
  played.hash = w->StateHash();
  played.completed = ui->EndingUI->activeInHierarchy();
  played.walls = player->finishWallHitCount;
  played.sideSelected = player->isSideSelected;
  return played;
}

TEST(StageContent, TheBotPlaysTheFirstStageToItsEndTheSameWayTwice) {
  const PlayedStage first = PlayFirstStage(3);
  EXPECT_TRUE(first.completed);
  EXPECT_TRUE(first.sideSelected);
  EXPECT_GT(first.walls, 0);
  const PlayedStage second = PlayFirstStage(3);
  // The checks on the first run matter here: two runs that both failed to end would hold hash 0
  // and compare equal.
  EXPECT_EQ(first.hash, second.hash);
}

}  // namespace
