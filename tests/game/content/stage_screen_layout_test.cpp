// The stage screen as the player sees it on the first stage: before the run, during it and on the
// stage-end panel, no two visible texts overlap and none leaves the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "game/bot/stage_bot.h"
#include "game/content/asset_paths.h"
#include "game/content/card_data_loader.h"
#include "game/content/game_scene.h"
#include "game/content/stage_templates.h"
#include "game/running/track_database.h"
#include "game/shell/game_services.h"
#include "game/stage/player.h"
#include "game/stage/ui_manager.h"
#include "platform/save/save_store.h"
#include "tests/game/content/screen_layout.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace {

namespace content = game::content;

// Takes the stage screen through its moments in one continuous game and checks the text layout at
// each. Assets loads the tracks and cards once; ExpectReadable collects the visible texts under
// one part of the interface and reports each layout fault against the whole canvas. The order
// counts: the waiting screen is checked before the bot exists, the bot then plays on to the
// stage-end and card-pack panels, and the failed-run panel is opened by hand last.
content::GameSceneAssets Assets() {
  static const content::GameSceneAssets assets = [] {
    testing_support::HeadlessWorld w;
    content::RegisterStageTemplates(w.world());
    auto tracks = game::TrackDatabase::Load(content::AssetPath("tracks.json"), w->resources);
    auto design = game::CardDataLoader::Load(game::CardDataLoader::DefaultFile());
    if (design.data->girls.size() > 2) design.data->girls.resize(2);  // stage 1's girl is enough
    return content::GameSceneAssets{std::make_shared<const game::TrackDatabase>(*tracks.database),
                                    std::make_shared<const game::CardContent>(game::CardContent::Prepare(*design.data))};
  }();
  return assets;
}

void ExpectReadable(engine::Transform& scope, engine::Transform& screen, const char* moment) {
  SCOPED_TRACE(moment);
  const auto blocks = layout_check::VisibleTexts(scope, screen);
  // An empty list has no faults to report, so without this check a screen showing no text would
  // pass.
  EXPECT_FALSE(blocks.empty());
  if (std::getenv("LAYOUT_DUMP"))
    for (const auto& b : blocks) std::printf("%s [%s] %.0f %.0f %.0f %.0f\n", moment, b.text.c_str(), b.rect.x, b.rect.y, b.rect.width, b.rect.height);
  for (const std::string& fault : layout_check::LayoutFaults(blocks, screen)) ADD_FAILURE() << fault;
}

TEST(StageScreenLayout, NoTextOverlapsAnotherOrLeavesTheScreenThroughTheFirstStage) {
  save_test::ScratchDir dir;
  auto opened = platform::SaveStore::Open(dir / "save.db");
  ASSERT_TRUE(opened.store);
  testing_support::HeadlessWorld w(5);
  game::GameServices::Attach(w.world()).set_save(std::make_shared<platform::SaveStore>(std::move(*opened.store)));
  const content::GameSceneAssets assets = Assets();
  w->sceneManager.Register({"GameScene", 1, [assets](engine::World& world) { content::BuildGameScene(world, assets); },
                            nullptr});
  w->sceneManager.LoadScene("GameScene");
  // The manager and its canvas may not be there in the first frames, so both are tested before
  // use, for up to 600 frames.
  ASSERT_TRUE(w.StepUntil([] {
    game::UIManager* ui = game::UIManager::Instance();
    return ui && ui->canvas.get() && ui->canvas->activeInHierarchy();
  }, 600));
  game::UIManager* ui = game::UIManager::Instance();
  engine::Transform& screen = ui->canvas->transform();
  ExpectReadable(screen, screen, "waiting for the start");

  // The Angel policy makes this an angel run, which the sentence expected on the failed-run panel
  // at the end depends on.
  game::StageBot* bot = game::StageBot::Spawn(w.world(), 5, game::StageBot::SidePolicy::Angel);
  ASSERT_TRUE(w.StepUntil([] { return game::Player::Instance() && game::Player::Instance()->isSideSelected; }, 60 * 20));
  w.StepSeconds(3);
  ExpectReadable(screen, screen, "running");

  ASSERT_TRUE(w.StepUntil([&] { return ui->EndingUI.get() && ui->EndingUI->activeInHierarchy(); }, 60 * 90));
  w.StepSeconds(1);
  // The open panel covers the run's screen: what counts is what it shows.
  ExpectReadable(ui->EndingUI->transform(), screen, "the stage-end panel");

  // Claiming leads on panel by panel; whichever is open, it is the only one.
  const auto open = [&] {
    int n = 0;
    // Each panel adds 0 or 1, and one that is not set counts as closed.
    for (const auto* panel : {&ui->EndingUI, &ui->EndingUITwo, &ui->cardPackPanel})
      n += panel->get() && (*panel)->activeInHierarchy();
    if (engine::GameObject* bonus = w->Find("OtherSidePanel")) n += bonus->activeInHierarchy();
    return n;
  };
  // The test itself presses nothing: the bot is still in the scene while the panels lead on from
  // the stage end to this one.
  ASSERT_TRUE(w.StepUntil([&] { return ui->cardPackPanel->activeInHierarchy(); }, 60 * 30));
  EXPECT_EQ(open(), 1);
  ExpectReadable(ui->cardPackPanel->transform(), screen, "the card-pack panel");

  // The failed-run panel, opened over the stage: its own texts, with the line of why.
  ui->cardPackPanel->SetActive(false);
  // No run is lost here: the panel is switched on directly, and one frame is stepped before its
  // texts are read.
  ui->EndingUITwo->SetActive(true);
  w.StepFrame();
  ExpectReadable(ui->EndingUITwo->transform(), screen, "the failed-run panel");
  bool said = false;
  // The whole block has to equal the sentence, so a text that merely contains it would not count.
  for (const auto& block : layout_check::VisibleTexts(ui->EndingUITwo->transform(), screen))
    said |= block.text == "Your angel turned devil!";
  EXPECT_TRUE(said) << "the failed-run panel says why the angel run was lost";
  (void)bot;
}

}  // namespace
