// The collection screens in the real game scene: the stage screen's Cards and Epic buttons open
// them by a tap, the tabs and the close button work by taps, the shipped cards read 1/90 on a
// fresh save, and the two buttons step aside while the character runs.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_utility.h"
#include "game/bot/stage_bot.h"
#include "game/cards/collection_angel_devil.h"
#include "game/cards/collection_navigator.h"
#include "game/cards/save_keys.h"
#include "game/content/asset_paths.h"
#include "game/content/card_data_loader.h"
#include "game/content/game_scene.h"
#include "game/content/stage_templates.h"
#include "game/running/running_manager.h"
#include "game/running/track_database.h"
#include "game/shell/game_services.h"
#include "game/stage/ui_manager.h"
#include "platform/save/save_store.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace {

namespace content = game::content;
using Screen = game::CollectionNavigator::Screen;

// Brings up the game scene on a save of its own, at a chosen stage. The constructor's order
// counts: the stage is written and the store attached before the scene loads, and the navigator is
// looked up only once the scene stands.
struct GameScene {
  explicit GameScene(int stage, std::uint64_t seed = 1) : w(seed) {
    auto opened = platform::SaveStore::Open(dir / "save.db");
    EXPECT_TRUE(opened.store);
    auto store = std::make_shared<platform::SaveStore>(std::move(*opened.store));
    // Stage 0 writes nothing, so the scene meets a store without a stage, as on a first start.
    if (stage > 0) store->Save(game::save_keys::kStageNum, stage);
    game::GameServices::Attach(w.world()).set_save(store);
    // Painting the cards is slow, so one set is made on first use and shared by all the scenes of
    // this test program. It is const, so no scene can change it for the next.
    static const std::shared_ptr<const game::CardContent> cards = [] {
      auto design = game::CardDataLoader::Load(game::CardDataLoader::DefaultFile());
      return std::make_shared<const game::CardContent>(game::CardContent::Prepare(*design.data));
    }();
    // The templates are needed only to load the tracks, so they live in a throwaway world. The
    // database is copied out before that world ends, and the pointer is null when the load fails.
    static const std::shared_ptr<const game::TrackDatabase> tracks = [] {
      testing_support::HeadlessWorld templates;
      content::RegisterStageTemplates(templates.world());
      auto loaded = game::TrackDatabase::Load(content::AssetPath("tracks.json"), templates->resources);
      return loaded.database ? std::make_shared<const game::TrackDatabase>(*loaded.database) : nullptr;
    }();
    content::GameSceneAssets assets{tracks, cards};
    // The builder keeps its own copy of the assets, because it stays registered after this
    // constructor's local is gone.
    w->sceneManager.Register(
        {"GameScene", 1, [assets](engine::World& world) { content::BuildGameScene(world, assets); }, nullptr});
    w->sceneManager.LoadScene("GameScene");
    w.StepFrames(5);
    nav = game::CollectionNavigator::Find(w.world());
  }

  // A finger's tap on the object's centre, through the event system.
  void Tap(const char* name) {
    // The assertions leave only this function, not the test that called it, so a failed tap is
    // recorded and the calling test goes on.
    engine::GameObject* go = w->Find(name);
    ASSERT_NE(go, nullptr) << name;
    ASSERT_TRUE(go->activeInHierarchy()) << name;
    // The tap is aimed at a point on the screen, not at the object, so something lying over the
    // button would receive it instead.
    w.Click(engine::ui::ScreenCenterOf(*engine::ui::RectOf(go)));
    w.StepFrames(2);
  }

  // Declared before the world and so destroyed after it: the save's folder outlasts everything
  // that may still write to it.
  save_test::ScratchDir dir;
  testing_support::HeadlessWorld w;
  game::CollectionNavigator* nav = nullptr;
};

TEST(CollectionContent, TheStageScreensButtonsOpenTheScreensAndTheTabsLeadBetweenThem) {
  // Stage 3, because on the first stage the collection buttons are hidden and can't be tapped.
  GameScene scene(3);
  ASSERT_NE(scene.nav, nullptr);
  EXPECT_FALSE(scene.nav->isOpen());
  scene.Tap("CollectionButton");
  EXPECT_EQ(scene.nav->current(), Screen::GirlPages);
  scene.Tap("TabLines");
  EXPECT_EQ(scene.nav->current(), Screen::LineGrid);
  scene.Tap("TabAlbum");
  EXPECT_EQ(scene.nav->current(), Screen::LineCollection);
  scene.Tap("CloseCollection");
  EXPECT_FALSE(scene.nav->isOpen());
  // Opened from the closed state, so this button has to lead straight to its own screen, not to
  // the one last shown.
  scene.Tap("EpicCollectionButton");
  EXPECT_EQ(scene.nav->current(), Screen::Epic);
  scene.Tap("TabGirls");
  EXPECT_EQ(scene.nav->current(), Screen::GirlPages);
  // The next page by a tap on its arrow.
  auto* girls = scene.nav->screens[0]->GetComponent<game::Collection_AngelDevil>();
  // The girls' screen opens on page 1, so one tap has to give page 2 of 10.
  scene.Tap("NextPage");
  EXPECT_EQ(girls->pageText->text(), "2/10");
}

TEST(CollectionContent, AFreshSaveOwnsTheFirstGirlsBasicCardOfNinetyCells) {
  GameScene scene(0);
  // Opened by name, since a fresh save is on the first stage, where there is no button to tap.
  ASSERT_TRUE(scene.nav->OpenByName("cards"));
  auto* girls = scene.nav->screens[0]->GetComponent<game::Collection_AngelDevil>();
  // Ninety cells over ten pages are nine to a page. One is owned before anything has been played.
  EXPECT_EQ(girls->cntText->text(), "1/90");
  EXPECT_EQ(girls->pageText->text(), "1/10");
  // Her card opens full size by a tap on it, and a tap closes it again.
  engine::GameObject* card = girls->buttons[0].get();
  // Clicked by its position, as Tap works by an object's name and this card is reached through the
  // screen's button list.
  scene.w.Click(engine::ui::ScreenCenterOf(*engine::ui::RectOf(card)));
  scene.w.StepFrames(2);
  ASSERT_TRUE(scene.nav->fullView->activeSelf());
  scene.Tap("FullCard");
  EXPECT_FALSE(scene.nav->fullView->activeSelf());
}

TEST(CollectionContent, TheCollectionButtonsStepAsideWhileTheCharacterRuns) {
  GameScene scene(3);
  game::UIManager* ui = game::UIManager::Instance();
  ASSERT_TRUE(ui->CollectionButton->activeInHierarchy());
  auto* run = scene.w->FindObjectOfType<game::RunningManager>();
  ASSERT_NE(run, nullptr);
  // The state is set directly, which leaves out the start of a real run and tests only how the
  // buttons follow it.
  run->SetGameState(game::RunningGameState::Running);
  scene.w.StepFrames(2);
  // The object's own flag is checked, as activeInHierarchy would also be false if just a parent
  // were hidden.
  EXPECT_FALSE(ui->CollectionButton->activeSelf());
  EXPECT_FALSE(ui->EpicCollectionButton->activeSelf());
  run->SetGameState(game::RunningGameState::Finished);
  scene.w.StepFrames(2);
  EXPECT_TRUE(ui->CollectionButton->activeSelf());
  EXPECT_TRUE(ui->EpicCollectionButton->activeSelf());
}

TEST(CollectionContent, OnTheFirstStageTheButtonsStayHiddenAfterARun) {
  GameScene scene(0);
  game::UIManager* ui = game::UIManager::Instance();
  // The starting point of the test: the buttons are hidden before the run. Code that simply showed
  // them at every finish would pass the test above and fail this one.
  ASSERT_FALSE(ui->CollectionButton->activeSelf());
  auto* run = scene.w->FindObjectOfType<game::RunningManager>();
  run->SetGameState(game::RunningGameState::Running);
  scene.w.StepFrames(2);
  run->SetGameState(game::RunningGameState::Finished);
  scene.w.StepFrames(2);
  EXPECT_FALSE(ui->CollectionButton->activeSelf());
}

TEST(CollectionContent, TheBotNowAndThenLooksAtTheCollectionBeforeItsRun) {
  int toured = 0;
  // The seed goes to both the world and the bot, so a run that fails can be repeated from the seed
  // in the trace.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    GameScene scene(3, seed);
    game::StageBot* bot = game::StageBot::Spawn(scene.w.world(), seed, game::StageBot::SidePolicy::Angel);
    bool sawOpen = false;
    auto* run = scene.w->FindObjectOfType<game::RunningManager>();
    const bool started = scene.w.StepUntil(
        [&] {
          // Looked at after every stepped frame and kept once true, because the collection is
          // closed again by the time the run starts.
          sawOpen |= scene.nav->isOpen();
          return run->GameState() == game::RunningGameState::Running;
        },
        60 * 60);
    EXPECT_TRUE(started) << "the bot never started its run";
    // The bot's own count has to agree with what was seen on the screen, in both directions.
    EXPECT_EQ(bot->collectionTour().toursTaken() > 0, sawOpen);
    // Whatever it looked at, the collection is closed for the run.
    EXPECT_FALSE(scene.nav->isOpen());
    toured += bot->collectionTour().toursTaken();
  }
  // Over the six seeds there must be at least one tour and fewer than six: a bot that never looks
  // fails, and so does one that looks before every run.
  EXPECT_GT(toured, 0);
  EXPECT_LT(toured, 6);
}

}  // namespace
