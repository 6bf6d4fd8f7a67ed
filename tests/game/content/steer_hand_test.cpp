// The tutorial hand in the real game scene: on the first stage it shows as the run begins, on the
// first two stages it comes back after seconds without a steer, never on the third; a steer, an
// open panel, an evolution's stamp or the finish rush hides it, a finger held still is no idle time, and as it slides
// it covers no text of the stage screen.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_utility.h"
#include "game/running/running_manager.h"
#include "game/stage/level_stamp.h"
#include "game/stage/player.h"
#include "game/stage/steer_hand.h"
#include "game/stage/ui_manager.h"
#include "tests/game/content/game_scene_rig.h"
#include "tests/game/content/screen_layout.h"

namespace {

using content_testing::GameSceneRig;
using game::SteerHand;

struct HandScene : GameSceneRig {
  explicit HandScene(int stage) : GameSceneRig(stage) {
    hand = w->FindObjectOfType<SteerHand>(true);
    run = w->FindObjectOfType<game::RunningManager>(true);
    EXPECT_TRUE(w.StepUntil([] {
      game::UIManager* ui = game::UIManager::Instance();
      return ui && ui->canvas.get() && ui->canvas->activeInHierarchy();
    }, 600));
  }
  void StartRun() {
    // The third stage asks for a review first.
    if (game::UIManager::Instance()->ReviewPanel->activeInHierarchy()) Tap("Later");
    // The game's title may stand where "TAP TO RUN" comes.
    ASSERT_TRUE(w.StepUntil([&] {
      engine::GameObject* start = w->Find("StartButton");
      return start && start->activeInHierarchy();
    }, 600));
    Tap("StartButton");
    ASSERT_TRUE(w.StepUntil([&] { return run->GameState() == game::RunningGameState::Running; }, 120));
  }
  bool shown() const { return hand->shown(); }
  // A finger's drag across the road: the character moves sideways.
  void Steer(float pixels) { w.Drag({540, 900}, {540 + pixels, 900}, 12); }

  SteerHand* hand = nullptr;
  game::RunningManager* run = nullptr;
};

TEST(SteerHand, ShowsAsTheFirstStageBeginsAndAfterIdleSecondsOnTheFirstTwoStagesOnly) {
  struct Case {
    int stage;  // 0-based
    bool atTheStart, atFourSeconds, atSixSeconds;
  };
  for (const Case& c : {Case{0, true, false, true}, Case{1, false, false, true}, Case{2, false, false, false}}) {
    SCOPED_TRACE(fmt::format("stage index {}", c.stage));
    HandScene scene(c.stage);
    ASSERT_NE(scene.hand, nullptr);
    scene.w.StepSeconds(SteerHand::kIdleSeconds + 1);
    EXPECT_FALSE(scene.shown()) << "not before the start";
    scene.StartRun();
    // Early, before the start gate's evolution stamp lands where the hand slides.
    scene.w.StepSeconds(0.3);
    EXPECT_EQ(scene.shown(), c.atTheStart);
    scene.w.StepSeconds(3.7);
    EXPECT_EQ(scene.shown(), c.atFourSeconds);
    scene.w.StepSeconds(2);
    EXPECT_EQ(scene.shown(), c.atSixSeconds);
  }
}

TEST(SteerHand, ASteerAPanelAndTheFinishHideItAndAFingerHeldStillIsNoIdleTime) {
  HandScene scene(1);
  scene.StartRun();
  scene.w.StepSeconds(SteerHand::kIdleSeconds + 0.5);
  ASSERT_TRUE(scene.shown());

  scene.Steer(300);
  EXPECT_FALSE(scene.shown()) << "a steer hides it";
  scene.w.StepSeconds(SteerHand::kIdleSeconds - 1);
  EXPECT_FALSE(scene.shown()) << "the idle seconds start again at the steer";
  // The finger rests on the screen without moving: the player keeps a lane.
  scene.w->input.InjectPointerDown({700, 900});
  scene.w.StepSeconds(SteerHand::kIdleSeconds + 1);
  EXPECT_FALSE(scene.shown()) << "a finger held still";
  scene.w->input.InjectPointerUp({700, 900});
  scene.w.StepSeconds(2);
  ASSERT_TRUE(scene.shown()) << "idle again once the finger is off";

  game::UIManager* ui = game::UIManager::Instance();
  ui->ReviewPanel->SetActive(true);
  scene.w.StepFrame();
  EXPECT_FALSE(scene.shown()) << "never behind a panel";
  ui->ReviewPanel->SetActive(false);
  scene.w.StepFrame();
  EXPECT_TRUE(scene.shown());
  // An evolution's stamp lands where the hand slides; the hand comes back once it has gone.
  auto* stamp = ui->canvas->GetComponent<game::LevelStamp>();
  ASSERT_NE(stamp, nullptr);
  stamp->Show(2, true);
  scene.w.StepFrame();
  EXPECT_FALSE(scene.shown()) << "not under the level stamp";
  ASSERT_TRUE(scene.w.StepUntil([&] { return !stamp->showing(); }, 120));
  scene.w.StepFrame();
  EXPECT_TRUE(scene.shown());

  // The finish rush: the character is centred and sped up, nothing to steer.
  game::Player::Instance()->IsRush = true;
  scene.w.StepFrame();
  EXPECT_FALSE(scene.shown()) << "not in the finish";
}

TEST(SteerHand, SlidesBothWaysWithoutCoveringATextOrLeavingTheScreen) {
  // On the second stage's idle hand, once the start gate's stamp has come and gone.
  HandScene scene(1);
  scene.StartRun();
  scene.w.StepSeconds(SteerHand::kIdleSeconds + 0.5);
  engine::Transform& screen = game::UIManager::Instance()->canvas->transform();
  engine::GameObject& hand = *scene.hand->hand;
  float left = 0, right = 0;
  // One slide, sampled every few frames.
  for (int frame = 0; frame < static_cast<int>(SteerHand::kSlideSeconds * 60); frame += 4) {
    ASSERT_TRUE(scene.shown()) << "frame " << frame;
    auto blocks = layout_check::VisibleTexts(screen, screen);
    blocks.push_back(layout_check::ElementBlock(hand, screen, "the steering hand"));
    for (const std::string& fault : layout_check::LayoutFaults(blocks, screen)) ADD_FAILURE() << fault;
    // The hand's place is the middle of the screen.
    const float offset = engine::ui::RectOf(&hand)->anchoredPosition().x;
    left = std::min(left, offset), right = std::max(right, offset);
    scene.w.StepFrames(4);
  }
  EXPECT_LT(left, -0.8f * SteerHand::kSlideHalfWidth);
  EXPECT_GT(right, 0.8f * SteerHand::kSlideHalfWidth);
}

}  // namespace
