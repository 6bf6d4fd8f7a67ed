// The character's side value: levels per side, side flips, evolutions, the lost run, the
// rewards and the pad ticks, seen through the gauge and the indicator as a player sees them.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/render/playback_log.h"
#include "tests/game/stage/screen_rig.h"

using namespace engine;
using namespace game;
using stage_testing::AngelColors;
using stage_testing::DevilColors;
using stage_testing::FinishTrack;
using stage_testing::StandaloneCharacter;

// The gauge is what remains of the absolute value after the thresholds already passed, and the
// slider is that rest over the current level's threshold, capped at 1. For 25: 25 - 10 = 15 at
// level 1, and 15 / 20 = 0.75. From 100 on, the gauge is the absolute value minus 60 whatever the
// level, so -115 shows 55.
TEST(PlayerLevels, SideValueSetsSideLevelGaugeAndEvolutions) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, bool>> gains;
    int value;
    bool angel;
    int level, gauge, evolutions, lostRuns;
    float slider;
  };
  // Thresholds 10, 20, 30, 40; angel chosen.
  const Case cases[] = {
      {"10 from 0", {{10, true}}, 10, true, 1, 0, 1, 0, 0.0f},
      {"25", {{25, true}}, 25, true, 1, 15, 1, 0, 0.75f},
      {"60", {{60, true}}, 60, true, 3, 0, 1, 0, 0.0f},
      {"99", {{99, true}}, 99, true, 3, 39, 1, 0, 39.0f / 40.0f},
      {"100 from level 3", {{60, true}, {40, true}}, 100, true, 3, 40, 1, 0, 1.0f},
      {"past the top of the chosen side", {{60, true}, {90, true}}, 150, true, 3, 90, 1, 0, 1.0f},
      // Past the total the level stays where it was, even when one gain jumps there from 0.
      {"100 at once from level 0", {{100, true}}, 100, true, 0, 40, 0, 0, 1.0f},
      {"5 then -8 flips to devil", {{5, true}, {-8, false}}, -3, false, 0, 3, 0, 0, 0.3f},
      {"back to angel replays the evolution", {{5, true}, {-8, false}, {10, true}}, 7, true, 0, 7, 1, 0, 0.7f},
      {"exactly 0 restores the chosen side", {{5, true}, {-8, false}, {3, true}}, 0, true, 0, 0, 1, 0, 0.0f},
      {"exactly 0 keeps the chosen side", {{5, true}, {-5, false}}, 0, true, 0, 0, 0, 0, 0.0f},
      {"devil level 1 with 15 in it", {{-25, false}}, -25, false, 1, 15, 0, 0, 0.75f},
      {"devil level 1 overflowing stays level 1", {{-15, false}, {-100, false}}, -115, false, 1, 55, 0, 0, 1.0f},
      {"devil level 3 overflowing loses", {{-70, false}, {-30, false}}, -100, false, 3, 40, 0, 1, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandaloneCharacter rig;
    Player& p = rig.player();
    // The gains must go in one by one and in order, because the level depends on the path: 60 then
    // 40 ends at level 3, while 100 in one go stays at level 0. One gain also evolves at most
    // once, even when it climbs three levels.
    for (auto [value, side] : c.gains) p.AddSideValue(value, side);
    EXPECT_EQ(p.sideValue, c.value);
    EXPECT_EQ(p.currentSide, c.angel);
    EXPECT_EQ(p.sideLevel, c.level);
    EXPECT_EQ(p.sideGaugeValue, c.gauge);
    EXPECT_EQ(p.evolutionCount(), c.evolutions);
    EXPECT_EQ(p.gameOverCount(), c.lostRuns);
    EXPECT_FLOAT_EQ(rig.screen.slider->value(), c.slider);
    const std::vector<Color> colours = c.angel ? AngelColors() : DevilColors();
    // The level is the index into the side's colours, so the expected colour checks both the side
    // and the level.
    EXPECT_EQ(rig.screen.fill->color(), colours[static_cast<std::size_t>(c.level)]);
  }
}

// The values run 35, -5, 0. Zero counts as the chosen side, so the last gain is already a return.
// The two evolutions are the one at level 2 and the one at level 0 after the reset.
TEST(PlayerLevels, ReturningFromTheOppositeSideResetsTheLastEvolvedLevel) {
  StandaloneCharacter rig;
  Player& p = rig.player();
  p.AddSideValue(35, true);  // level 2
  EXPECT_EQ(p.prevLv, 2);
  p.AddSideValue(-40, false);
  EXPECT_FALSE(p.currentSide);
  EXPECT_EQ(p.prevLv, 2) << "the opposite side leaves it alone";
  p.AddSideValue(5, true);
  EXPECT_TRUE(p.currentSide);
  // -1 on the way back, then level 0 evolves at once.
  EXPECT_EQ(p.prevLv, 0);
  EXPECT_EQ(p.evolutionCount(), 2);
}

TEST(PlayerLevels, EvolutionPlaysTheSidesEffectAndSoundForASecond) {
  StandaloneCharacter rig;
  Player& p = rig.player();
  auto* effect = rig.w->CreateGameObject("EvoParticle")->AddComponent<ParticleSystem>();
  // Switched off beforehand, so that finding it active later proves the evolution turned it on.
  effect->gameObject().SetActive(false);
  p.evoParticle = effect;
  // Exactly 10 is enough for level 1, the smallest gain from zero that evolves.
  p.AddSideValue(10, true);
  EXPECT_TRUE(p.anim->GetBool("Evolution"));
  EXPECT_TRUE(effect->gameObject().activeSelf());
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_TRUE(PlaybackLog::Of(rig.w.world()).Contains(PlaybackKind::SoundOneShot, "Character", "Up"));
  // Real time: a stopped game clock does not hold the effect.
  rig.w->time.set_timeScale(0);
  rig.w.StepSeconds(0.15);
  EXPECT_FALSE(p.anim->GetBool("Evolution"));
  EXPECT_TRUE(effect->gameObject().activeSelf());
  // Together with the 0.15 before it this makes 1.05 seconds, just past the end of the effect.
  rig.w.StepSeconds(0.9);
  EXPECT_FALSE(effect->gameObject().activeSelf());
}

TEST(PlayerLevels, LostRunStopsTheRunnerAndOpensTheFailedRunPanelAfterRealSeconds) {
  FinishTrack t;
  t.StartRun(-70);  // devil, level 3
  t.w.StepSeconds(0.3);
  Runner* runner = t.runner();
  ASSERT_NE(runner, nullptr);
  ASSERT_GT(runner->speed, 0);
  // -70 is level 3 with 10 in it; another -30 fills the 40 of that level and brings the total to
  // -100, where the run is lost.
  t.player()->AddSideValue(-30, false);
  EXPECT_EQ(t.player()->gameOverCount(), 1);
  EXPECT_EQ(runner->speed, 0);
  EXPECT_TRUE(t.player()->anim->IsInState("Ascension"));
  // At a quarter of normal speed the two waits, 1.25 seconds together, pass only about 0.31
  // seconds of game time, so a panel timed by the game clock would still be closed at the last
  // check.
  t.w->time.set_timeScale(0.25f);
  t.w.StepSeconds(1.1);
  EXPECT_FALSE(t.endingUITwo->activeSelf());
  t.w.StepSeconds(0.15);
  EXPECT_TRUE(t.endingUITwo->activeSelf());
}

// The counts include the evolution of the starting gain. From 10 that is one for the gain, one for
// the level calculation and one for the boost; from 70 the level is already 3, so the calculation
// adds none.
TEST(PlayerRewards, BoostFromLevelOneEvolvesTwiceAndFillsTheGauge) {
  struct Case {
    int start, evolutionsAfter;
  };
  // From level 1 the level calculation evolves once and the boost once more; from level 3 only
  // the boost's own.
  const Case cases[] = {{10, 3}, {70, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    StandaloneCharacter rig;
    Player& p = rig.player();
    p.AddSideValue(c.start, true);
    p.BoostCharacter();
    EXPECT_EQ(p.evolutionCount(), c.evolutionsAfter);
    EXPECT_EQ(p.sideLevel, 3);
    EXPECT_EQ(p.sideValue, 100);
    EXPECT_EQ(p.sideGaugeValue, 40);
    EXPECT_FLOAT_EQ(rig.screen.slider->value(), 1.0f);
    EXPECT_EQ(rig.screen.fill->color(), AngelColors()[3]);
    EXPECT_FALSE(rig.screen.indicator->gameObject().activeSelf());
  }
}

// The value jumps from -25 to the top of the chosen side. Reaching a total of 100 this way must
// not be taken for a lost run.
TEST(PlayerRewards, BoostFromTheOppositeSideReturnsToTheChosenOne) {
  StandaloneCharacter rig;
  Player& p = rig.player();
  p.AddSideValue(-25, false);
  p.BoostCharacter();
  EXPECT_TRUE(p.currentSide);
  EXPECT_EQ(p.sideLevel, 3);
  EXPECT_EQ(p.gameOverCount(), 0);
}

TEST(PlayerRewards, ActualImageHoldsLevelFourAndItsGaugeUsesTheFifthEntry) {
  StandaloneCharacter rig;
  Player& p = rig.player();
  p.AddSideValue(25, true);
  p.ActiveActualImg();
  EXPECT_EQ(p.sideLevel, 4);
  EXPECT_EQ(p.sideValue, 100);
  EXPECT_TRUE(GameManager::Instance()->isActualImage);
  // Redrawn from the state before the reward: level 1 with 15 in it.
  EXPECT_FLOAT_EQ(rig.screen.slider->value(), 0.75f);

  // The value becomes 105, and 105 - 60 = 45. The level is held at 4 and not worked out again, so
  // the slider divides by the fifth threshold, 50.
  p.AddSideValue(5, true);
  EXPECT_EQ(p.sideLevel, 4);
  EXPECT_EQ(p.sideGaugeValue, 45);
  EXPECT_FLOAT_EQ(rig.screen.slider->value(), 45.0f / 50.0f);
  EXPECT_EQ(rig.screen.fill->color(), AngelColors()[4]);
}

TEST(PlayerRewards, ActualImageWithFourThresholdsLeavesTheGaugeAlone) {
  StandaloneCharacter rig;
  Player& p = rig.player();
  // With the fifth threshold gone there is no entry for level 4. The slider and the colour must
  // then stay as level 1 left them, at 15 / 20, instead of reading past the end.
  p.sideExp.resize(4);
  p.AddSideValue(25, true);
  p.ActiveActualImg();
  p.AddSideValue(5, true);
  EXPECT_EQ(p.sideLevel, 4);
  EXPECT_FLOAT_EQ(rig.screen.slider->value(), 0.75f);
  EXPECT_EQ(rig.screen.fill->color(), AngelColors()[1]);
}

// There is no pad object here: the test writes the player's pad fields by hand, which isolates the
// ticking from the contact handling. Angel is chosen at 50, so even three ticks of -5 do not
// change the side.
TEST(PlayerPads, PadTicksOncePerSecondFromTheFirstStepAndStopOffThePad) {
  struct Case {
    bool matching;
    bool padSide;
    int perTick;
  };
  for (const Case& c : {Case{true, true, 5}, Case{false, false, -5}}) {
    SCOPED_TRACE(c.matching);
    StandaloneCharacter rig;
    Player& p = rig.player();
    p.AddSideValue(50, true);
    rig.w.StepSeconds(1.1);  // the indicator is done with that gain
    // As a pad leaves it on entry.
    p.isOnPad = true;
    p.isPadCurrect = c.matching;
    p.padSide = c.padSide;
    // The timer starts at a full second, so the first tick is due at once and not a second later.
    p.padTimer = 1;
    rig.w.StepFrames(2);  // one physics step
    EXPECT_EQ(p.sideValue, 50 + c.perTick) << "the first tick comes at the first step on the pad";
    // The label follows the pad's side, not the sign of the tick; in the second case the devil
    // label reads "-5", sign included.
    TextMesh* label = c.padSide ? rig.screen.angelLabel : rig.screen.devilLabel;
    EXPECT_EQ(label->text, std::to_string(c.perTick));
    rig.w.StepSeconds(2.5);
    EXPECT_EQ(p.sideValue, 50 + 3 * c.perTick);
    p.isOnPad = false;
    rig.w.StepSeconds(2.0);
    EXPECT_EQ(p.sideValue, 50 + 3 * c.perTick);
    // Off the pad the timer is back at zero, so no part of a second carries over.
    EXPECT_EQ(p.padTimer, 0);
  }
}
