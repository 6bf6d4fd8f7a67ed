// The stage bot in the real game scene over a stage change: the road it steers by is always the
// current build's, exactly what a fresh look would see, and it presses on through the stage-end
// screens into the next scene's stage (whose buttons are all new).
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/physics/box_collider.h"
#include "game/bot/kept_lookup.h"
#include "game/bot/stage_bot.h"
#include "game/bot/track_view.h"
#include "game/content/asset_paths.h"
#include "game/content/card_data_loader.h"
#include "game/content/game_scene.h"
#include "game/content/stage_templates.h"
#include "game/running/runner.h"
#include "game/running/track_factory.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"
#include "tests/support/rig_services.h"

namespace {

using engine::BoxCollider;
using engine::Vector3;

// Every frame after the bot's: what a view kept across frames shows near the runner against a
// fresh walk of the track's colliders (the same colliders, in the same order, at the same place).
struct ViewProbe : engine::Behaviour {
  static constexpr float kReach = 25;
  game::TrackView view;
  game::KeptLookup<game::TrackFactory> factory;
  int framesCompared = 0;
  int mismatches = 0;
  std::set<std::pair<engine::ObjectId, int>> builds;

  void LateUpdate() override {
    game::TrackFactory* f = factory.Get(world());
    auto* runner = world().FindObjectOfType<game::Runner>();
    engine::GameObject* objects = f ? f->trackObjectParent.get() : nullptr;
    view.Follow(f);
    if (!runner || !objects) return;
    builds.insert({f->id(), f->builds()});
    const Vector3 origin = runner->transform().position();
    std::vector<std::pair<BoxCollider*, Vector3>> fresh, kept;
    for (BoxCollider* box : objects->GetComponentsInChildren<BoxCollider>()) {
      if (!box->enabled() || !box->gameObject().activeInHierarchy()) continue;
      const Vector3 centre = box->transform().TransformPoint(box->center());
      if ((centre - origin).sqrMagnitude() <= kReach * kReach) fresh.emplace_back(box, centre);
    }
    view.ForEachNear(origin, kReach, [&](BoxCollider& box, const game::TrackView::Box& b) { kept.emplace_back(&box, b.centre); });
    ++framesCompared;
    if (fresh != kept) ++mismatches;
  }
};

// The trading table's stand-in: straight back to the stages.
struct BackToTheStages : engine::Behaviour {
  void Start() override { world().sceneManager.LoadScene("GameScene"); }
};

TEST(StageBot, SteersByTheCurrentBuildAndPressesOnIntoTheNextStage) {
  save_test::ScratchDir dir;
  testing_support::HeadlessWorld w(5);
  game::GameServices& services = game::GameServices::Attach(w.world());
  services.set_save(rig_services::OpenSave(dir / "save.db"));
  rig_services::AttachSyncAds(w.world(), services);
  rig_services::AddPersistentAdMob(w.world());
  auto design = game::CardDataLoader::Load(game::CardDataLoader::DefaultFile());
  ASSERT_TRUE(design.data);
  engine::World scratch;
  game::content::RegisterStageTemplates(scratch);
  auto tracks = game::TrackDatabase::Load(game::content::AssetPath("tracks.json"), scratch.resources);
  ASSERT_TRUE(tracks.database) << tracks.error;
  game::content::GameSceneAssets assets{std::make_shared<const game::TrackDatabase>(*tracks.database),
                                        std::make_shared<const game::CardContent>(game::CardContent::Prepare(*design.data))};
  w->sceneManager.Register({"GameScene", 1, [assets](engine::World& world) { game::content::BuildGameScene(world, assets); },
                            nullptr});
  w->sceneManager.Register({"TradeScene", 2,
                            [](engine::World& world) { world.CreateGameObject("Table")->AddComponent<BackToTheStages>(); },
                            nullptr});
  w->sceneManager.LoadScene("GameScene");
  game::StageBot* bot = game::StageBot::Spawn(w.world(), 5, game::StageBot::SidePolicy::Random);
  bot->stagesToPlay = 0;
  bot->adPolicy = game::StageBot::AdPolicy::Never;
  engine::GameObject* probeObject = w->CreateGameObject("ViewProbe");
  w->DontDestroyOnLoad(probeObject);
  auto* probe = probeObject->AddComponent<ViewProbe>();

  ASSERT_TRUE(w.StepUntil([&] { return bot->stagesEnded() >= 2; }, 60 * 240)) << bot->lastResult();
  EXPECT_GE(probe->builds.size(), 2u) << "the second stage is a new scene's track";
  EXPECT_GT(probe->framesCompared, 60 * 30);
  EXPECT_EQ(probe->mismatches, 0);
}

}  // namespace
