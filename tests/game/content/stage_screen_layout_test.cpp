// The stage screen as the player sees it on the first stage: under its title, before the run,
// during it (with a level stamp) and on the stage-end panel, no two visible texts overlap and
// none leaves the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "game/bot/stage_bot.h"
#include "game/stage/level_stamp.h"
#include "game/stage/player.h"
#include "game/stage/ui_manager.h"
#include "tests/game/content/game_scene_rig.h"
#include "tests/game/content/screen_layout.h"
#include "tests/support/headless_world.h"

namespace {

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
  game_scene_rig::Rig rig;
  testing_support::HeadlessWorld w(5);
  ASSERT_TRUE(game_scene_rig::LoadGameScene(w, rig));
  game::UIManager* ui = game::UIManager::Instance();
  engine::Transform& screen = ui->canvas->transform();
  // The app start's title first, then "TAP TO RUN" in its place.
  ASSERT_TRUE(w->Find("GameTitle"));  // shown objects only
  ExpectReadable(screen, screen, "the title");
  ASSERT_TRUE(w.StepUntil([&] { return w->Find("StartButton") != nullptr; }, 600));
  ExpectReadable(screen, screen, "waiting for the start");

  game::StageBot* bot = game::StageBot::Spawn(w.world(), 5, game::StageBot::SidePolicy::Angel);
  ASSERT_TRUE(w.StepUntil([] { return game::Player::Instance() && game::Player::Instance()->isSideSelected; }, 60 * 20));
  // The start gate's first level stamps "LEVEL 1" over the run.
  const auto* stamp = w->FindObjectOfType<game::LevelStamp>(true);
  ASSERT_TRUE(stamp);
  ASSERT_TRUE(w.StepUntil([&] { return stamp->showing(); }, 10));
  w.StepSeconds(game::LevelStamp::kSlamSeconds);
  ExpectReadable(screen, screen, "the level stamp");
  w.StepSeconds(3);
  ExpectReadable(screen, screen, "running");

  ASSERT_TRUE(w.StepUntil([&] { return ui->EndingUI.get() && ui->EndingUI->activeInHierarchy(); }, 60 * 90));
  w.StepSeconds(1);
  // The open panel covers the run's screen: what counts is what it shows.
  ExpectReadable(ui->EndingUI->transform(), screen, "the stage-end panel");

  // Claiming leads on panel by panel; whichever is open, it is the only one.
  const auto open = [&] {
    int n = 0;
    for (const auto* panel : {&ui->EndingUI, &ui->EndingUITwo, &ui->cardPackPanel})
      n += panel->get() && (*panel)->activeInHierarchy();
    if (engine::GameObject* bonus = w->Find("OtherSidePanel")) n += bonus->activeInHierarchy();
    return n;
  };
  ASSERT_TRUE(w.StepUntil([&] { return ui->cardPackPanel->activeInHierarchy(); }, 60 * 30));
  EXPECT_EQ(open(), 1);
  ExpectReadable(ui->cardPackPanel->transform(), screen, "the card-pack panel");

  // The failed-run panel, opened over the stage: its own texts, with the line of why.
  ui->cardPackPanel->SetActive(false);
  ui->EndingUITwo->SetActive(true);
  w.StepFrame();
  ExpectReadable(ui->EndingUITwo->transform(), screen, "the failed-run panel");
  bool said = false;
  for (const auto& block : layout_check::VisibleTexts(ui->EndingUITwo->transform(), screen))
    said |= block.text == "Your angel turned devil!";
  EXPECT_TRUE(said) << "the failed-run panel says why the angel run was lost";
  (void)bot;
}

}  // namespace
