// The stage-end panels: the completed run's credit and picture, the way on to the card pack or
// the other-side bonus, the failed run's skip and restart rewards, the bonus itself, the decline
// buttons' real-time delay, and an ad whose panel is gone before it completes.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/cards/save_keys.h"
#include "tests/game/cards/reward_rig.h"

namespace {

using game::CardDB;
using game::GameManager;
using reward_testing::NameOf;
using reward_testing::PictureName;
using reward_testing::RewardOptions;
using reward_testing::RewardRig;
namespace keys = game::save_keys;

// The two sides as the bool that SetCharacter and the skip reward take: true selects the angel
// list, false the devil list.
constexpr bool kAngel = true;
constexpr bool kDevil = false;

TEST(StageEndRewards, ACompletedRunCreditsEveryLevelReachedAndShowsItsCard) {
  struct Case {
    const char* name;
    int stage;
    bool side;
    int level;
    bool actualImage;
    // The girl's complete counts on that side after the credit, not an increase: the rig's side
    // records start at zero. Level 2 therefore gives one copy each of levels 0, 1 and 2.
    std::vector<int> sideCounts;
    // Level n shows picture n - 1 of the side's family, so level 3 shows picture 2. Level 0 has no
    // side picture yet and shows the basic one.
    std::string picture;
  };
  // Five records per list: stage 6 is girl 1, stage 2 girl 2.
  const std::vector<Case> cases{
      {"angel level 2", 6, kAngel, 2, false, {1, 1, 1, 0, 0}, PictureName("angel", 1, 1)},
      {"devil level 3", 6, kDevil, 3, false, {1, 1, 1, 1, 0}, PictureName("devil", 1, 2)},
      {"angel actual image", 6, kAngel, 4, true, {1, 1, 1, 1, 1}, PictureName("angel", 1, 3)},
      {"devil actual image", 2, kDevil, 4, true, {1, 1, 1, 1, 1}, PictureName("devil", 2, 3)},
      {"devil level 0", 2, kDevil, 0, false, {1, 0, 0, 0, 0}, PictureName("basic", 2, 0)},
      {"devil level 2", 2, kDevil, 2, false, {1, 1, 1, 0, 0}, PictureName("devil", 2, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RewardRig rig({.stage = c.stage});
    // The character must be set before the panel opens, because opening it is what credits the
    // cards and picks the picture.
    rig.SetCharacter(c.side, c.side, c.level);
    rig.s.gm->isActualImage = c.actualImage;
    // Copies taken before the credit become the expected lists below, by changing only the rows
    // that should change.
    std::vector<CardDB> basic = rig.s.cards->cardDBs;
    std::vector<CardDB> angel = rig.s.cards->cardDBs_Angel;
    std::vector<CardDB> devil = rig.s.cards->cardDBs_Devil;
    const std::vector<CardDB> storedAngel = rig.Stored(keys::kCardDBsAngel);
    const std::vector<CardDB> storedDevil = rig.Stored(keys::kCardDBsDevil);
    const std::vector<CardDB> storedBasic = rig.Stored(keys::kCardDB);

    rig.s.ui->EndingUI->SetActive(true);

    // Stages wrap around the girls: 6 % 5 is girl 1, and 2 % 5 is girl 2.
    const std::size_t girl = static_cast<std::size_t>(c.stage % reward_testing::kGirls);
    // The basic list gains one level-0 copy whatever side and level the run reached.
    basic[girl].currentCardAmount[0] += 1;
    (c.side ? angel : devil)[girl].currentCardAmount = c.sideCounts;
    // Whole lists are compared, so a credit to a wrong girl or to the opposite side fails too.
    EXPECT_EQ(rig.s.cards->cardDBs, basic);
    EXPECT_EQ(rig.s.cards->cardDBs_Angel, angel);
    EXPECT_EQ(rig.s.cards->cardDBs_Devil, devil);
    EXPECT_EQ(NameOf(rig.s.completeCard->texture), c.picture);
    // The credit waits for the stage's Continue to be saved.
    EXPECT_EQ(rig.Stored(keys::kCardDB), storedBasic);
    EXPECT_EQ(rig.Stored(keys::kCardDBsAngel), storedAngel);
    EXPECT_EQ(rig.Stored(keys::kCardDBsDevil), storedDevil);
  }
}

TEST(StageEndRewards, TheClaimLeadsToThePackProgressBelowLevelThreeAndToTheBonusFromIt) {
  // Levels 2 and 3 sit on either side of the threshold; 0 and 4 are the ends of the range.
  for (const auto& [level, toBonus] : {std::pair{0, false}, std::pair{2, false}, std::pair{3, true}, std::pair{4, true}}) {
    SCOPED_TRACE(level);
    RewardRig rig({.stage = 3});
    rig.SetCharacter(kAngel, kAngel, level);
    rig.s.ui->EndingUI->SetActive(true);
    rig.s.complete->NextProcess();
    EXPECT_FALSE(rig.s.ui->EndingUI->activeSelf());
    EXPECT_EQ(rig.s.ui->cardPackPanel->activeSelf(), !toBonus);
    EXPECT_EQ(rig.s.bonus->gameObject().activeSelf(), toBonus);
  }
}

TEST(StageEndRewards, TheFailedRunShowsTheCardItHadAndCreditsNothing) {
  RewardRig rig({.stage = 2});
  // The chosen side and the side the run ended on differ on purpose: the devil picture expected
  // below shows that the panel follows the side the run ended on.
  rig.SetCharacter(kAngel, kDevil, 2);
  const std::vector<CardDB> angel = rig.s.cards->cardDBs_Angel;
  const std::vector<CardDB> devil = rig.s.cards->cardDBs_Devil;
  const std::vector<CardDB> basic = rig.s.cards->cardDBs;
  rig.s.ui->EndingUITwo->SetActive(true);
  EXPECT_EQ(NameOf(rig.s.failedCard->texture), PictureName("devil", 2, 1));
  EXPECT_EQ(rig.s.cards->cardDBs_Angel, angel);
  EXPECT_EQ(rig.s.cards->cardDBs_Devil, devil);
  EXPECT_EQ(rig.s.cards->cardDBs, basic);
}

TEST(StageEndRewards, DeclineButtonsAppearTwoSecondsOfRealTimeAfterTheirPanelEvenWithTheClockStopped) {
  struct Panel {
    const char* name;
    // Looked up through the rig each time, because every rig builds its own scene and objects.
    engine::GameObject* (*panel)(RewardRig&);
    engine::GameObject* (*decline)(RewardRig&);
  };
  const Panel panels[] = {
      {"failed run", [](RewardRig& r) { return r.s.ui->EndingUITwo.get(); }, [](RewardRig& r) { return r.s.failedDecline; }},
      {"other-side bonus", [](RewardRig& r) { return &r.s.bonus->gameObject(); },
       [](RewardRig& r) { return r.s.bonusDecline; }},
      {"second-pack offer", [](RewardRig& r) { return r.s.ui->RewardPanel.get(); },
       [](RewardRig& r) { return r.s.offerDecline; }},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.name);
    RewardRig rig({.stage = 3});
    // With the game clock stopped, a delay counted in game time would never end.
    rig->time.set_timeScale(0);
    engine::GameObject* decline = p.decline(rig);
    for (int opening = 0; opening < 2; ++opening) {
      SCOPED_TRACE(opening);
      p.panel(rig)->SetActive(true);
      // Read right after the opening, with no frame in between, so the measured wait starts with
      // the panel.
      const double shownAt = rig->time.realtimeSinceStartup();
      EXPECT_FALSE(decline->activeSelf());
      // Stops just short of the two seconds; the button must still be hidden, and then has at most
      // ten frames to appear.
      rig.StepSeconds(1.95);
      EXPECT_FALSE(decline->activeSelf());
      ASSERT_TRUE(rig.StepUntil([&] { return decline->activeSelf(); }, 10));
      const double waited = rig->time.realtimeSinceStartup() - shownAt;
      EXPECT_GE(waited, 2.0 - 1e-6);
      // The button can appear only on a frame, so it may be up to one frame late. The 1e-6 absorbs
      // rounding in the summed frame times.
      EXPECT_LE(waited, 2.0 + rig.w.frameTime() + 1e-6);
      // Every opening holds the button back again.
      p.panel(rig)->SetActive(false);
    }
  }
}

TEST(StageEndRewards, TheSkipRewardCreditsTheChosenSideSavesItAloneAndMovesOn) {
  struct Case {
    int stage;
    bool chosen;
    bool endedOn;
    int savedStage;
    const char* scene;
  };
  // Stage 7 is girl 2 of five.
  for (const Case& c : {Case{0, kAngel, kDevil, 1, "TradeScene"}, Case{7, kDevil, kAngel, 8, "GameScene"}}) {
    SCOPED_TRACE(c.stage);
    RewardRig rig({.stage = c.stage, .withAds = true});
    ASSERT_TRUE(rig.WaitForRewardedAd());
    // The two sides differ in both cases, so a credit to the side the run ended on, and not the
    // chosen one, would show.
    rig.SetCharacter(c.chosen, c.endedOn, 2);
    rig.s.ui->EndingUITwo->SetActive(true);
    // What is on disk is read before the lists in memory are changed, so the later comparison
    // shows whether those changes were saved.
    const std::vector<CardDB> storedOther = rig.Stored(c.chosen ? keys::kCardDBsDevil : keys::kCardDBsAngel);
    const std::vector<CardDB> storedBasic = rig.Stored(keys::kCardDB);
    // Unsaved changes to the lists the skip does not save stay unsaved.
    (c.chosen ? rig.s.cards->cardDBs_Devil : rig.s.cards->cardDBs_Angel)[0].currentCardAmount[4] = 9;
    rig.s.cards->cardDBs[0].currentCardAmount[3] = 9;
    std::vector<CardDB> chosen = c.chosen ? rig.s.cards->cardDBs_Angel : rig.s.cards->cardDBs_Devil;
    // The skip grants one copy each of levels 0 to 3, although the character reached only level 2;
    // level 4 gets none.
    chosen[static_cast<std::size_t>(c.stage % reward_testing::kGirls)].currentCardAmount = {1, 1, 1, 1, 0};

    rig.s.failed->RequestEpicCard();
    EXPECT_FALSE(rig.s.canvas->activeSelf()) << "the screen makes way for the ad";
    // Kept aside because a scene load points rig.s at the new scene's character.
    game::Player* character = rig.s.player;
    ASSERT_TRUE(rig.WatchRewardedAd());
    // Checked before any further frame, while the old scene's character still stands; the load
    // follows in the two frames below.
    EXPECT_EQ(character->sideLevel, 0);
    EXPECT_EQ(rig.Saved<int>(keys::kStageNum), c.savedStage);
    EXPECT_EQ(rig.Stored(c.chosen ? keys::kCardDBsAngel : keys::kCardDBsDevil), chosen);
    EXPECT_EQ(rig.Stored(c.chosen ? keys::kCardDBsDevil : keys::kCardDBsAngel), storedOther);
    EXPECT_EQ(rig.Stored(keys::kCardDB), storedBasic);
    rig.Step(2);
    EXPECT_EQ(rig.scene(), c.scene);
  }
}

TEST(StageEndRewards, SkippingAReplayedStageReturnsToTheOwnStageWithoutLosingIt) {
  RewardRig rig({.stage = 6, .replay = 2, .withAds = true});
  // The replay is the stage in play, while the player's own stage 6 stays saved.
  ASSERT_EQ(rig.s.gm->StageNum, 2);
  ASSERT_TRUE(rig.WaitForRewardedAd());
  rig.SetCharacter(kAngel, kAngel, 1);
  std::vector<CardDB> angel = rig.s.cards->cardDBs_Angel;
  // The grant goes to girl 2, from the replayed stage 2, and not to girl 1 of the saved stage 6.
  angel[2].currentCardAmount = {1, 1, 1, 1, 0};
  rig.s.ui->EndingUITwo->SetActive(true);
  rig.s.failed->RequestEpicCard();
  ASSERT_TRUE(rig.WatchRewardedAd());
  EXPECT_EQ(rig.Stored(keys::kCardDBsAngel), angel) << "the replayed girl's row is still granted";
  EXPECT_EQ(rig.Saved<int>(keys::kTmpStageNum), 0);
  EXPECT_EQ(rig.Saved<int>(keys::kStageNum), 6);
  // Counted before the load, so exactly one rebuild can be checked; rig.s then names the new
  // scene, which is back on stage 6.
  const int builds = rig.builds;
  rig.Step(2);
  EXPECT_EQ(rig.builds, builds + 1);
  EXPECT_EQ(rig.scene(), "GameScene");
  EXPECT_EQ(rig.s.gm->StageNum, 6);
}

TEST(StageEndRewards, ContinueEndsTheStageAsTheGameManagerDoesAndKeepsTheRunsCards) {
  struct Case {
    int stage;
    int replay;
    int savedStage;
    const char* scene;
    const char* log;
  };
  // A normal run moves the saved stage on by one, 0 to 1 or 4 to 5. The replay of 2 leaves 6 as it
  // is and has no log line to check.
  for (const Case& c : {Case{0, 0, 1, "TradeScene", "trade"}, Case{4, 0, 5, "GameScene", "again"},
                        Case{6, 2, 6, "GameScene", nullptr}}) {
    SCOPED_TRACE(fmt::format("stage {} replay {}", c.stage, c.replay));
    RewardRig rig({.stage = c.stage, .replay = c.replay});
    // Saved as true so that the reset to false is visible.
    rig.store->Save(keys::kIsCardPackOpened, true);
    rig.SetCharacter(kDevil, kDevil, 1);
    rig.s.ui->EndingUI->SetActive(true);
    // Taken after the panel has opened, so both lists already hold the run's credit, and
    // Continue() must save exactly that.
    const std::vector<CardDB> basic = rig.s.cards->cardDBs;
    const std::vector<CardDB> devil = rig.s.cards->cardDBs_Devil;
    // Drops the lines logged so far, so a match below can come only from Continue().
    rig.w.log().Clear();

    rig.s.complete->Continue();
    EXPECT_EQ(rig.Saved<int>(keys::kStageNum), c.savedStage);
    if (c.replay != 0) {
      EXPECT_EQ(rig.Saved<int>(keys::kTmpStageNum), 0);
    }
    EXPECT_EQ(rig.Saved<bool>(keys::kIsCardPackOpened), false);
    EXPECT_EQ(rig.Stored(keys::kCardDB), basic);
    EXPECT_EQ(rig.Stored(keys::kCardDBsDevil), devil);
    EXPECT_FALSE(rig.s.canvas->activeSelf());
    if (c.log) {
      EXPECT_TRUE(rig.w.log().Contains(c.log));
    }
    rig.Step(2);
    EXPECT_EQ(rig.scene(), c.scene);
  }
}

TEST(StageEndRewards, TheRestartAdReloadsTheStageAndWithoutAnAdTheScreenStays) {
  RewardRig rig({.stage = 5, .withAds = true});
  ASSERT_TRUE(rig.WaitForRewardedAd());
  platform::AdNetworkKnobs knobs = rig.network->knobs();
  // Changed once an ad is already held: that ad can still be shown, but later loads find none.
  knobs.fillRate = 0;
  rig.network->set_knobs(knobs);

  // With an ad: the screen makes way, and the reward shows it again and replays the stage.
  rig.s.ui->EndingUITwo->SetActive(true);
  rig.s.failed->restart();
  EXPECT_FALSE(rig.s.canvas->activeSelf());
  const int builds = rig.builds;
  // Watches this scene's own canvas, since a load would point rig.s.canvas at another one.
  engine::GameObject* canvas = rig.s.canvas;
  ASSERT_TRUE(rig.StepUntil([&] { return canvas->activeSelf(); }, 600));
  rig.Step(2);
  EXPECT_EQ(rig.builds, builds + 1);
  EXPECT_EQ(rig.s.gm->StageNum, 5);

  // Without one (every load now goes unfilled): the load-failed panel, and the failed-run panel
  // stays on screen with its buttons.
  rig.Step(30);
  ASSERT_FALSE(game::ADMob::Instance()->IsRewardedAdLoaded());
  rig.s.ui->EndingUITwo->SetActive(true);
  rig.s.failed->restart();
  // Both ad buttons are tried, and neither may hide the screen when there is nothing to show.
  rig.s.failed->RequestEpicCard();
  EXPECT_TRUE(rig.s.canvas->activeSelf());
  ASSERT_NE(game::ADMob::Instance()->loadFailedPanel(), nullptr);
  EXPECT_TRUE(game::ADMob::Instance()->loadFailedPanel()->activeSelf());
  rig.StepSeconds(3);
  // Still the one rebuild from the rewarded restart: three seconds without an ad bring no reload
  // and no change of stage.
  EXPECT_EQ(rig.builds, builds + 1);
  EXPECT_EQ(rig.Saved<int>(keys::kStageNum), 5);
  EXPECT_TRUE(rig.s.canvas->activeSelf());

  // The plain restart needs no ad.
  rig.s.failed->RestartLevel();
  EXPECT_FALSE(rig.s.canvas->activeSelf());
  rig.Step(2);
  EXPECT_EQ(rig.builds, builds + 2);
  EXPECT_EQ(rig.s.gm->StageNum, 5);
}

TEST(StageEndRewards, TheBonusShowsItsStagesVariantWithTheOppositeSidesTopCard) {
  struct Case {
    int stage;
    bool side;
    int variant;
    std::string picture;
  };
  // Stage 8 wraps to girl 3 and gets variant 1 as stage 3 does, although 8 itself is even. Picture
  // 2 is the level-3 card of the side the character is not on.
  for (const Case& c : {Case{0, kAngel, 0, PictureName("devil", 0, 2)}, Case{3, kDevil, 1, PictureName("angel", 3, 2)},
                        Case{8, kAngel, 1, PictureName("devil", 3, 2)}}) {
    SCOPED_TRACE(c.stage);
    RewardRig rig({.stage = c.stage});
    rig.SetCharacter(c.side, c.side, 3);
    rig.s.ui->EndingUI->SetActive(true);
    // Goes in through the completed-run panel, which opens the bonus only from level 3 on.
    rig.s.complete->NextProcess();
    ASSERT_TRUE(rig.s.bonus->gameObject().activeSelf());
    engine::Transform& bonus = rig.s.bonus->transform();
    EXPECT_TRUE(bonus.GetChild(c.variant)->gameObject().activeSelf());
    // The bonus has two variants, so 1 - variant names the one that must stay hidden.
    EXPECT_FALSE(bonus.GetChild(1 - c.variant)->gameObject().activeSelf());
    EXPECT_EQ(rig.s.bonus->currentVariant(), &bonus.GetChild(c.variant)->gameObject());
    EXPECT_EQ(NameOf(rig.s.bonusCard[c.variant]->texture), c.picture);
  }
}

TEST(StageEndRewards, TheBonusCreditsTheOppositeSideOnceSavesEveryListAndOpensThePackProgress) {
  // Three ways to the same reward: straight from the panel, after a rewarded ad, and through the
  // card manager's coroutine.
  enum class Way { Tutorial, Ad, EndOfFrameRoutine };
  for (Way way : {Way::Tutorial, Way::Ad, Way::EndOfFrameRoutine}) {
    SCOPED_TRACE(static_cast<int>(way));
    // Stage 7 is girl 2; the character ended on the devil side.
    RewardRig rig({.stage = 7, .withAds = way == Way::Ad});
    if (way == Way::Ad) {
      ASSERT_TRUE(rig.WaitForRewardedAd());
    }
    rig.SetCharacter(kDevil, kDevil, 3);
    // Opening this panel credits the devil side first, so the copies below already include the
    // run's own cards.
    rig.s.ui->EndingUI->SetActive(true);
    rig.s.complete->NextProcess();
    std::vector<CardDB> angel = rig.s.cards->cardDBs_Angel;
    // The bonus gives girl 2 one copy each of levels 0 to 3 on the angel side, which held none.
    angel[2].currentCardAmount = {1, 1, 1, 1, 0};
    const std::vector<CardDB> devil = rig.s.cards->cardDBs_Devil;
    const std::vector<CardDB> basic = rig.s.cards->cardDBs;
    // A change only in memory; finding it in the store afterwards proves that the opponent list is
    // saved too.
    rig.s.cards->opponentCardDBs[0].currentCardAmount[1] = 4;
    const std::vector<game::OpponentCardDB> opponent = rig.s.cards->opponentCardDBs;

    switch (way) {
      case Way::Tutorial:
        rig.s.bonus->UnlockOtherSide_Tutorial();
        break;
      case Way::Ad:
        rig.s.bonus->RequestUnlockOtherSide();
        ASSERT_TRUE(rig.WatchRewardedAd());
        break;
      case Way::EndOfFrameRoutine:
        // The coroutine is started on the card manager without the bonus panel, so the pack
        // progress opens only when the next frame ends.
        rig.s.cards->StartCoroutine(rig.s.cards->GainOtherSideReward());
        EXPECT_FALSE(rig.s.ui->cardPackPanel->activeSelf()) << "it waits for the end of the frame";
        rig.Step();
        break;
    }
    EXPECT_EQ(rig.s.cards->cardDBs_Angel, angel);
    EXPECT_EQ(rig.s.cards->cardDBs_Devil, devil);
    EXPECT_EQ(rig.Stored(keys::kCardDBsAngel), angel);
    EXPECT_EQ(rig.Stored(keys::kCardDBsDevil), devil) << "the run's own credit is saved with it";
    EXPECT_EQ(rig.Stored(keys::kCardDB), basic);
    auto storedOpponent = rig.store->Load<std::vector<game::OpponentCardDB>>(keys::kOpponentCardDB);
    ASSERT_TRUE(storedOpponent.ok());
    EXPECT_EQ(storedOpponent.value(), opponent);
    EXPECT_TRUE(rig.s.ui->cardPackPanel->activeSelf());

    // A second tap on the same opening of the panel grants nothing more.
    if (way != Way::EndOfFrameRoutine) {
      rig.s.bonus->UnlockOtherSide_Tutorial();
      EXPECT_EQ(rig.s.cards->cardDBs_Angel, angel);
    }
  }
}

TEST(StageEndRewards, TheSkipRewardOperationWrapsTheStageAndSavesOnlyItsSide) {
  RewardRig rig({.stage = 7});
  for (bool side : {kAngel, kDevil}) {
    SCOPED_TRACE(side);
    std::vector<CardDB> list = side ? rig.s.cards->cardDBs_Angel : rig.s.cards->cardDBs_Devil;
    // 7 % 5 is girl 2. One copy is added to each of levels 0 to 3, on top of what the list already
    // holds.
    list[2].currentCardAmount[0] += 1;
    list[2].currentCardAmount[1] += 1;
    list[2].currentCardAmount[2] += 1;
    list[2].currentCardAmount[3] += 1;
    const std::vector<CardDB> otherStored = rig.Stored(side ? keys::kCardDBsDevil : keys::kCardDBsAngel);
    // An unsaved change on the other side shows that side is not saved.
    (side ? rig.s.cards->cardDBs_Devil : rig.s.cards->cardDBs_Angel)[4].currentCardAmount[0] += 5;
    rig.s.cards->GainCardsbySkipReward(side);
    EXPECT_EQ(side ? rig.s.cards->cardDBs_Angel : rig.s.cards->cardDBs_Devil, list);
    EXPECT_EQ(rig.Stored(side ? keys::kCardDBsAngel : keys::kCardDBsDevil), list);
    EXPECT_EQ(rig.Stored(side ? keys::kCardDBsDevil : keys::kCardDBsAngel), otherStored);
    (side ? rig.s.cards->cardDBs_Devil : rig.s.cards->cardDBs_Angel)[4].currentCardAmount[0] -= 5;
  }
  // A record that counts fewer levels than the row loses only the missing copies, and says so.
  rig.s.cards->cardDBs_Angel[2].currentCardAmount = {0, 0};
  rig.s.cards->GainCardsbySkipReward(kAngel);
  EXPECT_EQ(rig.s.cards->cardDBs_Angel[2].currentCardAmount, (std::vector<int>{1, 1}));
  EXPECT_TRUE(rig.w.log().ContainsFragment("the level-2 card is not credited"));
  // An empty list credits nothing.
  rig.s.cards->cardDBs_Devil.clear();
  rig.s.cards->GainCardsbySkipReward(kDevil);
  EXPECT_TRUE(rig.w.log().ContainsFragment("cardDBs_Devil has no records"));
}

// A viewer who closes the skip ad early gets no reward: the stage screen comes back with the
// failed-run panel on it, rather than leaving an empty screen.
TEST(StageEndRewards, AnAdClosedEarlyBringsTheScreenBackAndGrantsNothing) {
  RewardRig rig({.stage = 3, .withAds = true});
  ASSERT_TRUE(rig.WaitForRewardedAd());
  platform::AdNetworkKnobs knobs = rig.network->knobs();
  // Set while the ad is loaded but not yet shown, so the same ad is closed early instead of
  // watched.
  knobs.viewer = platform::ViewerBehaviour::Close;
  rig.network->set_knobs(knobs);
  rig.s.ui->EndingUITwo->SetActive(true);
  rig.s.failed->RequestEpicCard();
  EXPECT_FALSE(rig.s.canvas->activeSelf());
  engine::GameObject* canvas = rig.s.canvas;
  ASSERT_TRUE(rig.StepUntil([&] { return canvas->activeSelf(); }, 600));
  // True only if the panel and every parent above it are active, so a panel left under a hidden
  // screen would fail.
  EXPECT_TRUE(rig.s.ui->EndingUITwo->activeInHierarchy());
  // Gives a late reward or reload time to show itself before the stage is checked.
  rig.StepSeconds(1);
  EXPECT_EQ(rig.s.gm->StageNum, 3);
  // Holds when no stage number is stored at all, and also when the stored one is still 3.
  EXPECT_FALSE(rig.Saved<int>(keys::kStageNum).has_value() && *rig.Saved<int>(keys::kStageNum) != 3);
}

TEST(StageEndRewards, AnAdThatCompletesAfterItsPanelsSceneIsGoneGrantsNothing) {
  RewardRig rig({.stage = 4, .withAds = true});
  ASSERT_TRUE(rig.WaitForRewardedAd());
  // The ad stays on screen until the test ends it.
  rig.network->SetPresenterAttached(true);
  rig.SetCharacter(kAngel, kAngel, 2);
  rig.s.ui->EndingUITwo->SetActive(true);
  // Read from the store, because the card manager and its lists are gone by the time of the final
  // check.
  const std::vector<CardDB> angel = rig.Stored(keys::kCardDBsAngel);
  rig.s.failed->RequestEpicCard();
  rig.Step(3);
  ASSERT_TRUE(rig.network->ShownAdState().has_value());

  // The scene changes under the ad: the panel, the character and the card manager go with it.
  rig->sceneManager.LoadScene(GameManager::kTradeSceneName);
  rig.Step(2);
  ASSERT_EQ(rig.scene(), "TradeScene");
  ASSERT_TRUE(rig.network->WatchShownAdToEnd());
  // The callback must have run or been dropped before the checks; the three frames after it would
  // let a scene load it asked for take place.
  ASSERT_TRUE(rig.WatchRewardedAd());
  rig.Step(3);
  EXPECT_EQ(rig.scene(), "TradeScene");
  // A granted skip would have saved stage 5 and added to girl 4's angel row.
  EXPECT_EQ(rig.Saved<int>(keys::kStageNum), 4);
  EXPECT_EQ(rig.Stored(keys::kCardDBsAngel), angel);
}

}  // namespace
