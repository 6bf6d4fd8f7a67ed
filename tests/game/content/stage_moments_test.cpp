// The moments around the run, played through the real game scene on the deterministic loop:
// an evolution's turn of the card, slow motion and "LEVEL N" stamp; the side pieces growing and
// shrinking with the level; the title of an app start before "TAP TO RUN"; the plus of a gain on
// the floating value indicator.
#include <gtest/gtest.h>

#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_utility.h"
#include "game/running/running_manager.h"
#include "game/shell/pause_state.h"
#include "game/stage/evolution_show.h"
#include "game/stage/indicator_sign.h"
#include "game/stage/level_stamp.h"
#include "game/stage/player.h"
#include "game/stage/side_look.h"
#include "game/shell/slow_motion.h"
#include "game/stage/title_moment.h"
#include "game/stage/ui_manager.h"
#include "game/stage/value_indicator.h"
#include "game/cards/save_keys.h"
#include "tests/game/content/game_scene_rig.h"

namespace {

using game::LevelStamp;
using game::Player;
using game::RunningGameState;
using game::SlowMotion;

// Found on the canvas, shown or not.
engine::GameObject* OnCanvas(const char* name) {
  engine::Transform* t = game::UIManager::Instance()->canvas->transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}
engine::GameObject* StartButton(testing_support::HeadlessWorld&) { return OnCanvas("StartButton"); }

void TapStart(testing_support::HeadlessWorld& w) {
  w.Click(engine::ui::ScreenCenterOf(*engine::ui::RectOf(StartButton(w))));
}

game::RunningManager& RunOf(testing_support::HeadlessWorld& w) { return *w->FindObjectOfType<game::RunningManager>(); }

// The stage screen up, its title passed, the run started and the angel side chosen the way the
// start gate chooses it, with the character still at level 0.
struct RunningGame {
  game_scene_rig::Rig rig;
  testing_support::HeadlessWorld w{3};
  Player* player = nullptr;
  LevelStamp* stamp = nullptr;

  explicit RunningGame(bool angel = true) {
    if (!game_scene_rig::LoadGameScene(w, rig)) return;
    if (!w.StepUntil([&] { return StartButton(w) && StartButton(w)->activeInHierarchy(); }, 600)) return;
    TapStart(w);
    w.StepFrames(2);
    player = Player::Instance();
    stamp = w->FindObjectOfType<LevelStamp>(true);
    if (!player) return;
    player->choicedSide = angel;
    player->currentSide = angel;
    player->isSideSelected = true;
    w.StepFrame();
  }
  bool ready() const { return player && stamp && RunOf(const_cast<testing_support::HeadlessWorld&>(w)).GameState() == RunningGameState::Running; }
  game::EvolutionShow& show() { return *player->gameObject().GetComponent<game::EvolutionShow>(); }
  SlowMotion& slow() { return SlowMotion::Of(w.world()); }
  engine::TexturePtr Picture() {
    return game::CardPictureElement(player->gameObject())->GetComponent<engine::MeshRenderer>()->material()->mainTexture;
  }
};

TEST(EvolutionShow, ALevelGainedTurnsTheCardSlowsTheGameForItsSpanAndStampsTheNewLevel) {
  RunningGame g;
  ASSERT_TRUE(g.ready());
  const engine::TexturePtr before = g.Picture();
  g.player->AddSideValue(10, true);  // level 1
  g.w.StepFrame();
  EXPECT_FLOAT_EQ(g.w->time.timeScale(), SlowMotion::kScale);
  EXPECT_TRUE(g.stamp->showing());
  EXPECT_EQ(g.stamp->text(), "LEVEL 1");
  ASSERT_TRUE(g.show().turning());
  // Turning away, the card still shows the picture it had.
  engine::GameObject* oldFace = g.show().oldFace.get();
  ASSERT_TRUE(oldFace && oldFace->activeInHierarchy());
  EXPECT_EQ(oldFace->GetComponent<engine::MeshRenderer>()->material()->mainTexture, before);

  const double realStart = g.w->time.realtimeSinceStartup();
  const float gameStart = g.w->time.time();
  ASSERT_TRUE(g.w.StepUntil([&] { return !g.slow().active(); }, 120));
  const double realSpan = g.w->time.realtimeSinceStartup() - realStart;
  EXPECT_NEAR(realSpan, SlowMotion::kRealSeconds, 2.5 / 60);
  EXPECT_NEAR(g.w->time.time() - gameStart, SlowMotion::kRealSeconds * SlowMotion::kScale, 3.0 / 60);
  g.w.StepFrame();
  EXPECT_FLOAT_EQ(g.w->time.timeScale(), 1.0f);
  // Back round, with the new level's picture.
  EXPECT_FALSE(g.show().turning());
  EXPECT_FLOAT_EQ(g.show().cardAngle(), 0);
  EXPECT_FALSE(oldFace->activeInHierarchy());
  EXPECT_NE(g.Picture(), before);
  ASSERT_TRUE(g.w.StepUntil([&] { return !g.stamp->showing(); }, 120));
  EXPECT_EQ(g.slow().count(), 1);
}

TEST(EvolutionShow, TwoQuickLevelChangesShareOneSlowMotionAndStampTheLatestLevel) {
  RunningGame g;
  ASSERT_TRUE(g.ready());
  g.player->AddSideValue(10, true);  // level 1
  g.w.StepFrames(6);
  g.player->AddSideValue(20, true);  // level 2
  float slowest = 1;
  const double realStart = g.w->time.realtimeSinceStartup();
  ASSERT_TRUE(g.w.StepUntil([&] {
    slowest = std::min(slowest, g.w->time.timeScale());
    return !g.slow().active();
  }, 120));
  EXPECT_EQ(g.player->evolutionCount(), 2);
  EXPECT_EQ(g.slow().count(), 1);
  EXPECT_FLOAT_EQ(slowest, SlowMotion::kScale);
  // The span counted from the first change: the second did not lengthen it.
  EXPECT_LT(g.w->time.realtimeSinceStartup() - realStart, SlowMotion::kRealSeconds - 5.0 / 60);
  EXPECT_EQ(g.stamp->text(), "LEVEL 2");
  EXPECT_EQ(g.stamp->count(), 2);
}

TEST(EvolutionShow, APausedSlowMotionHoldsAndEndsAtFullSpeedAfterTheResume) {
  RunningGame g;
  ASSERT_TRUE(g.ready());
  g.player->AddSideValue(10, true);
  g.w.StepFrames(6);
  game::PauseState::Of(g.w.world()).Pause(g.w.world());
  g.w.StepSeconds(2);
  EXPECT_TRUE(g.slow().active());
  EXPECT_FLOAT_EQ(g.w->time.timeScale(), 0);
  game::PauseState::Of(g.w.world()).Resume(g.w.world());
  g.w.StepFrame();
  EXPECT_FLOAT_EQ(g.w->time.timeScale(), SlowMotion::kScale);
  ASSERT_TRUE(g.w.StepUntil([&] { return !g.slow().active(); }, 60));
  g.w.StepFrame();
  EXPECT_FLOAT_EQ(g.w->time.timeScale(), 1.0f);
}

TEST(EvolutionShow, NoSlowMotionOrStampInTheFinishOrBehindAPanel) {
  struct Case {
    const char* moment;
    void (*set)(RunningGame&);
  };
  const Case cases[] = {
      {"the finish rush", [](RunningGame& g) { g.player->IsRush = true; }},
      {"the finish's end", [](RunningGame& g) { g.player->IsStart = false; }},
      {"the stage-end panel", [](RunningGame&) { game::SetShown(game::UIManager::Instance()->EndingUI, true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    RunningGame g;
    ASSERT_TRUE(g.ready());
    c.set(g);
    g.player->AddSideValue(30, true);  // level 2
    g.w.StepFrames(3);
    EXPECT_EQ(g.player->evolutionCount(), 1);  // the effect itself still plays
    EXPECT_FLOAT_EQ(g.w->time.timeScale(), 1.0f);
    EXPECT_FALSE(g.slow().active());
    EXPECT_FALSE(g.stamp->showing());
    EXPECT_FALSE(g.show().turning());
  }
}

// How far the shown side pieces reach: the size of their meshes' bounds after their scale.
float PiecesReach(const std::vector<game::SidePiece>& pieces) {
  float reach = 0;
  for (const game::SidePiece& piece : pieces) {
    engine::GameObject* go = piece.object.get();
    if (!go || !go->activeInHierarchy()) continue;
    const engine::Vector3 size = go->GetComponent<engine::MeshFilter>()->mesh()->bounds().size();
    const engine::Vector3 scale = go->transform().localScale();
    reach += size.x * scale.x + size.y * scale.y;
  }
  return reach;
}

TEST(SideLook, PiecesGrowWithTheLevelOnEitherSideAndShrinkBackWhenItDrops) {
  for (bool angel : {true, false}) {
    SCOPED_TRACE(angel ? "angel" : "devil");
    RunningGame g(angel);
    ASSERT_TRUE(g.ready());
    auto* look = g.player->gameObject().GetComponent<game::SideLook>();
    const auto& pieces = angel ? look->angelPieces : look->devilPieces;
    const auto settle = [&] { g.w.StepSeconds(1.5); };
    // Levels 1, 2, 3 from side values 10, 30, 60.
    std::vector<float> reach;
    for (int add : {10, 20, 30}) {
      g.player->AddSideValue(add, angel);
      settle();
      EXPECT_FLOAT_EQ(look->growth(), game::SideLook::GrowthFor(g.player->sideLevel));
      reach.push_back(PiecesReach(pieces));
    }
    EXPECT_EQ(g.player->sideLevel, 3);
    EXPECT_LT(reach[0], reach[1]);
    EXPECT_LT(reach[1], reach[2]);
    EXPECT_NEAR(look->growth(), 1.0f, 1e-6);
    // Back to level 1: the pieces shrink to their level-1 size.
    g.player->AddSideValue(-45, !angel);
    settle();
    EXPECT_EQ(g.player->sideLevel, 1);
    EXPECT_FLOAT_EQ(PiecesReach(pieces), reach[0]);
  }
}

TEST(TitleMoment, ShowsOncePerAppStartThenGivesWayToTapToRunByItself) {
  game_scene_rig::Rig rig;
  testing_support::HeadlessWorld w(2);
  ASSERT_TRUE(game_scene_rig::LoadGameScene(w, rig));
  engine::GameObject* title = OnCanvas("GameTitle");
  ASSERT_TRUE(title);
  EXPECT_TRUE(title->activeInHierarchy());
  EXPECT_FALSE(StartButton(w)->activeInHierarchy());
  w.StepSeconds(game::TitleMoment::kShowSeconds - 0.2);
  EXPECT_TRUE(title->activeInHierarchy());
  EXPECT_FALSE(StartButton(w)->activeInHierarchy());
  w.StepSeconds(0.3 + game::TitleMoment::kFadeSeconds);
  EXPECT_FALSE(title->activeInHierarchy());
  EXPECT_TRUE(StartButton(w)->activeInHierarchy());
  EXPECT_EQ(RunOf(w).GameState(), RunningGameState::Ready);

  // The next stage screen of the same start (after a stage end, a trade, a replay) has none.
  ASSERT_TRUE(game_scene_rig::LoadGameScene(w, rig));
  EXPECT_FALSE(OnCanvas("GameTitle")->activeInHierarchy());
  EXPECT_TRUE(StartButton(w)->activeInHierarchy());
}

TEST(TitleMoment, TheFirstTapClearsTheTitleAndTheNextStartsTheRun) {
  game_scene_rig::Rig rig;
  testing_support::HeadlessWorld w(2);
  ASSERT_TRUE(game_scene_rig::LoadGameScene(w, rig));
  w.StepFrames(10);
  // Tapped where "TAP TO RUN" will stand: the title takes the tap, the run still waits.
  TapStart(w);
  w.StepFrames(2);
  EXPECT_EQ(RunOf(w).GameState(), RunningGameState::Ready);
  EXPECT_TRUE(StartButton(w)->activeInHierarchy());
  TapStart(w);
  w.StepFrames(2);
  EXPECT_EQ(RunOf(w).GameState(), RunningGameState::Running);
  w.StepSeconds(game::TitleMoment::kFadeSeconds);
  EXPECT_FALSE(OnCanvas("GameTitle")->activeInHierarchy());
}

TEST(TitleMoment, AReplayOpenedByTheStartHasNoTitle) {
  game_scene_rig::Rig rig;
  {
    auto opened = platform::SaveStore::Open(rig.dir / "save.db");
    ASSERT_TRUE(opened.store);
    opened.store->Save(game::save_keys::kStageNum, 1);
    opened.store->Save(game::save_keys::kTmpStageNum, 1);
  }
  testing_support::HeadlessWorld w(2);
  ASSERT_TRUE(game_scene_rig::LoadGameScene(w, rig));
  EXPECT_FALSE(OnCanvas("GameTitle")->activeInHierarchy());
  EXPECT_TRUE(StartButton(w)->activeInHierarchy());
}


// The floating value indicator's plus: in front of a gain's digits, left of them by their width;
// never on a loss (its label carries the minus) nor on the display that is hidden.
TEST(ValueIndicatorSign, AGainShowsAPlusBeforeItsDigitsALossOnlyItsMinus) {
  RunningGame g;
  ASSERT_TRUE(g.ready());
  game::ValueIndicator* indicator = g.player->_valIndicator.get();
  ASSERT_NE(indicator, nullptr);
  auto* sign = indicator->gameObject().GetComponent<game::IndicatorSign>();
  ASSERT_NE(sign, nullptr);
  engine::TextMesh* angelPlus = sign->angelSign.get();
  engine::TextMesh* devilPlus = sign->devilSign.get();
  ASSERT_TRUE(angelPlus && devilPlus);
  EXPECT_EQ(angelPlus->text, "+");

  g.player->AddSideValue(4, true);
  g.w.StepFrame();
  EXPECT_EQ(indicator->_angelValueTmp->text, "4");
  EXPECT_TRUE(angelPlus->gameObject().activeInHierarchy());
  EXPECT_FALSE(devilPlus->gameObject().activeInHierarchy());
  const float oneDigit = angelPlus->transform().localPosition().x;
  EXPECT_LT(oneDigit, -game::IndicatorSign::kHalfDigit);

  g.player->AddSideValue(8, true);  // summed on the label: two digits push the plus further left
  g.w.StepFrame();
  EXPECT_EQ(indicator->_angelValueTmp->text, "12");
  EXPECT_TRUE(angelPlus->gameObject().activeInHierarchy());
  EXPECT_NEAR(angelPlus->transform().localPosition().x - oneDigit, -game::IndicatorSign::kHalfDigit, 1e-4f);

  g.player->AddSideValue(-15, false);  // the other side's display, a loss
  g.w.StepFrame();
  EXPECT_EQ(indicator->_devilValueTmp->text, "-15");
  EXPECT_FALSE(devilPlus->gameObject().activeInHierarchy());
  EXPECT_FALSE(angelPlus->gameObject().activeInHierarchy());
}

}  // namespace
