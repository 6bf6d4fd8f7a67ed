// The grid collection screens: the girl pages' cells and unlocks, paging, the owned counts, the
// line grid's layout and stage labels, the full-size view, and an unlock without a watched ad.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/cards/collection_grid.h"
#include "game/cards/save_keys.h"
#include "game/shell/ad_mob.h"
#include "tests/game/cards/collection_rig.h"

namespace {

using collection_testing::CollectionOptions;
using collection_testing::CollectionRig;
using collection_testing::NameOf;
using collection_testing::NoneOwned;
using collection_testing::Records;
using engine::GameObject;
namespace keys = game::save_keys;

enum class Look { Owned, Locked, Hidden };

// How a grid cell is drawn, read back from its objects: the card button shows on an owned cell,
// the unlock button on a locked one, nothing on a hidden one.
Look LookOf(const game::CollectionGrid& screen, int i) {
  GameObject* frame = screen.frames[static_cast<std::size_t>(i)].get();
  GameObject* button = screen.buttons[static_cast<std::size_t>(i)].get();
  GameObject* unlock = screen.reward[static_cast<std::size_t>(i)].get();
  // The positions of the frame's children matter here: child 1 is the padlock and child 3 the
  // badge.
  const bool padlock = frame->transform().GetChild(1)->gameObject().activeSelf();
  const bool badge = frame->transform().GetChild(3)->gameObject().activeSelf();
  // All four flags must agree. A mixture, such as a card button together with a padlock, matches
  // neither case and fails the expectation below, although Hidden is still returned.
  if (button->activeSelf() && badge && !padlock && !unlock->activeSelf()) return Look::Owned;
  if (!button->activeSelf() && padlock && !badge && unlock->activeSelf()) return Look::Locked;
  EXPECT_FALSE(button->activeSelf() || padlock || badge || unlock->activeSelf()) << "cell " << i << " is half drawn";
  return Look::Hidden;
}

// Goes through the sprite to its texture's name; a cell without a sprite yields "(none)".
std::string PictureOf(const game::CollectionGrid& screen, int i) {
  auto* image = screen.Images[static_cast<std::size_t>(i)]->GetComponent<engine::Image>();
  return NameOf(image->sprite);
}

bool ConnectorShown(const game::CollectionGrid& screen, int i) {
  engine::Transform& frame = screen.frames[static_cast<std::size_t>(i)]->transform();
  // The connector is the frame's last child, so it is found from the child count and not by a
  // fixed index.
  return frame.GetChild(frame.childCount() - 1)->gameObject().activeSelf();
}

// Girl 0 owns only basic cards and girl 1 only side cards. A page has nine cells: 0 is the basic
// card, 1 to 4 are angel levels 1 to 4, and 5 to 8 are devil levels 1 to 4. A basic cell that
// looked at the side counts would show girl 1's as owned.
TEST(GirlPages, TheBasicCellFollowsTheBasicCountWhateverTheSideCounts) {
  Records r = NoneOwned(10, 3);
  r.basic[0] = {2, 0, 0, 0};
  r.angel[0] = {0, 0, 0, 0, 0};
  r.basic[1] = {0, 0, 0, 0};
  r.angel[1] = {3, 1, 1, 1, 1};
  r.devil[1] = {3, 1, 1, 1, 1};
  CollectionRig rig({.records = r});
  rig.nav->Open(game::CollectionNavigator::Screen::GirlPages);
  EXPECT_EQ(LookOf(*rig.girls, 0), Look::Owned);
  EXPECT_EQ(PictureOf(*rig.girls, 0), "basic/0/0");
  EXPECT_EQ(LookOf(*rig.girls, 1), Look::Locked);

  rig.girls->NextPage();
  EXPECT_EQ(LookOf(*rig.girls, 0), Look::Locked);
  for (int i = 1; i < 9; ++i) EXPECT_EQ(LookOf(*rig.girls, i), Look::Owned) << i;
  // Picture numbers run one below the level: cell 4 is angel level 4 with picture 3, and cell 5 is
  // devil level 1 with picture 0.
  EXPECT_EQ(PictureOf(*rig.girls, 4), "angel/1/3");
  EXPECT_EQ(PictureOf(*rig.girls, 5), "devil/1/0");
  EXPECT_EQ(PictureOf(*rig.girls, 8), "devil/1/3");

  // Unlocked by a watched ad: shown owned at once.
  rig.girls->RewardCardButton(1, 0);
  // GainRewardCard takes no arguments and uses the girl and cell that RewardCardButton recorded,
  // so the order of the two calls matters. Calling it directly stands in for the ad's callback.
  rig.girls->GainRewardCard();
  EXPECT_EQ(LookOf(*rig.girls, 0), Look::Owned);
  EXPECT_EQ(rig.cards->cardDBs[1].currentCardAmount[0], 1);
}

// The default records hold ten girls, one to a page, so going back from page 1 lands on 10 and
// going forward from there returns to 1.
TEST(GirlPages, PagesRunFromOneToTenAndWrapBothWays) {
  CollectionRig rig;
  rig.nav->Open(game::CollectionNavigator::Screen::GirlPages);
  EXPECT_EQ(rig.girls->pageText->text(), "1/10");
  EXPECT_EQ(rig.girls->stageText1->text(), "Stage1");
  rig.girls->PrePage();
  EXPECT_EQ(rig.girls->pageText->text(), "10/10");
  EXPECT_EQ(rig.girls->stageText1->text(), "Stage10");
  rig.girls->NextPage();
  EXPECT_EQ(rig.girls->pageText->text(), "1/10");
  // Every opening starts on the first page again.
  rig.girls->NextPage();
  rig.nav->Open(game::CollectionNavigator::Screen::LineGrid);
  rig.nav->Open(game::CollectionNavigator::Screen::GirlPages);
  EXPECT_EQ(rig.girls->pageText->text(), "1/10");
}

// Two page turns lead to girl index 2. Cell 6 is the second devil cell, 6 - 4 = 2, so the unlock
// must raise entry 2 of that girl's devil counts and nothing else in the row.
TEST(GirlPages, AnUnlockAdOnCellSixAddsDevilLevelTwoAndSavesTheFourLists) {
  CollectionRig rig({.withAds = true});
  rig.nav->Open(game::CollectionNavigator::Screen::GirlPages);
  rig.girls->NextPage();
  rig.girls->NextPage();
  // The ad has to be loaded before the press; otherwise the screen shows its no-ad note and
  // unlocks nothing.
  ASSERT_TRUE(rig.WaitForRewardedAd());
  ASSERT_EQ(LookOf(*rig.girls, 6), Look::Locked);
  CollectionRig::Press(rig.girls->reward[6].get());
  EXPECT_EQ(rig.girls->unlockStage(), 2);
  // On the girl pages the unlock level holds the cell index, 6, and not the card's own level, 2.
  EXPECT_EQ(rig.girls->unlockLevel(), 6);
  // An empty slot means the callback has been taken out to run. The slot would also be empty if
  // the press had never set it, so the count checks below are what prove the unlock.
  ASSERT_TRUE(rig.StepUntil([] { return !game::ADMob::OnRewardAdComplete; }));

  std::vector<int> expected{0, 0, 1, 0, 0};
  EXPECT_EQ(rig.cards->cardDBs_Devil[2].currentCardAmount, expected);
  EXPECT_EQ(LookOf(*rig.girls, 6), Look::Owned);
  EXPECT_EQ(PictureOf(*rig.girls, 6), "devil/2/1");
  // Ten girls with nine cells each make 90.
  EXPECT_EQ(rig.girls->cntText->text(), "1/90");
  EXPECT_EQ(rig.Stored(keys::kCardDBsDevil), rig.cards->cardDBs_Devil);
  EXPECT_EQ(rig.Stored(keys::kCardDBsAngel), rig.cards->cardDBs_Angel);
  EXPECT_EQ(rig.Stored(keys::kCardDB), rig.cards->cardDBs);
  EXPECT_EQ(rig.StoredSpecial(), rig.cards->opponentCardDBs);
}

TEST(GirlPages, TheCountAndTheTotalAreOverTheSameNineCellsAGirl) {
  // Owned special cards and side level 0 are not cells of these pages: they do not count here.
  Records r = NoneOwned(10, 3);
  // Only level 0 of the basic counts is a cell, so this row adds 1. Angel levels 1 and 4 add 2 and
  // devil level 3 adds 1, which gives the 4 expected below.
  r.basic[0] = {1, 1, 1, 0};
  r.angel[0] = {5, 1, 0, 0, 1};
  r.devil[3] = {2, 0, 0, 1, 0};
  r.special[0] = {1, 1, 1, 1};
  CollectionRig rig({.records = r});
  rig.nav->Open(game::CollectionNavigator::Screen::GirlPages);
  EXPECT_EQ(rig.girls->cntText->text(), "4/90");
}

// Counts kinds of card, not copies: basic levels 0 and 2 give 2 although level 2 is held twice,
// and special levels 0 and 1 give 2 more. The five copies at special level 3 add nothing, so the
// result is 4.
TEST(LineGrid, TheOwnedCountLeavesOutEachSpecialLinesLastLevel) {
  Records r = NoneOwned(1, 1);
  r.basic[0] = {1, 0, 2, 0};
  r.special[0] = {1, 1, 0, 5};
  CollectionRig rig({.records = r});
  EXPECT_EQ(game::OwnedBasicAndSpecialCards(*rig.cards), 4);
  rig.nav->Open(game::CollectionNavigator::Screen::LineGrid);
  // Four basic levels and three special ones are cells.
  EXPECT_EQ(rig.grid->cntText->text(), "4/7");
  // The returned text is the owned number alone, while the label also carries the total.
  EXPECT_EQ(rig.grid->UpdateCardCnt(), "4");
}

TEST(LineGrid, SevenBasicAndTwoSpecialLinesMakeThreePages) {
  Records r = NoneOwned(7, 2);
  r.basic[6] = {1, 0, 1, 1};
  r.special[0] = {0, 1, 0, 1};
  r.special[1] = {1, 1, 1, 1};
  CollectionRig rig({.records = r});
  rig.nav->Open(game::CollectionNavigator::Screen::LineGrid);
  game::CollectionTest& grid = *rig.grid;
  EXPECT_EQ(grid.Columns(), 3);
  EXPECT_EQ(grid.pageText->text(), "1/3");
  EXPECT_EQ(CollectionRig::Shown(grid.stageText1.get()), "Stage1");
  EXPECT_EQ(CollectionRig::Shown(grid.stageText3.get()), "Stage3");
  grid.NextPage();
  grid.NextPage();
  EXPECT_EQ(grid.pageText->text(), "3/3");

  // Column 0: basic line 6, levels 0 to 3.
  const Look basic[4] = {Look::Owned, Look::Locked, Look::Owned, Look::Owned};
  // Cells are numbered row by row, so the index is 3 * row + column; column 0 is cells 0, 3, 6 and
  // 9.
  for (int r0 = 0; r0 < 4; ++r0) EXPECT_EQ(LookOf(grid, 3 * r0), basic[r0]) << "row " << r0;
  EXPECT_EQ(PictureOf(grid, 9), "line/6/3");
  // Columns 1 and 2: the special lines, levels 0 to 2; their fourth row is hidden.
  EXPECT_EQ(LookOf(grid, 1), Look::Locked);
  EXPECT_EQ(LookOf(grid, 4), Look::Owned);
  EXPECT_EQ(PictureOf(grid, 4), "special/0/1");
  EXPECT_EQ(LookOf(grid, 7), Look::Locked);
  for (int i : {2, 5, 8}) EXPECT_EQ(LookOf(grid, i), Look::Owned) << i;
  EXPECT_EQ(PictureOf(grid, 8), "special/1/2");
  EXPECT_EQ(LookOf(grid, 10), Look::Hidden);
  EXPECT_EQ(LookOf(grid, 11), Look::Hidden);
  // A special column ends at row 2, so a connector there would lead to a hidden cell. Cell 6 keeps
  // its connector because the basic column goes on to cell 9.
  EXPECT_FALSE(ConnectorShown(grid, 7));
  EXPECT_FALSE(ConnectorShown(grid, 8));
  EXPECT_TRUE(ConnectorShown(grid, 6));
  // Only the basic line's column is a stage.
  EXPECT_EQ(CollectionRig::Shown(grid.stageText1.get()), "Stage7");
  EXPECT_EQ(CollectionRig::Shown(grid.stageText2.get()), "(hidden)");
  EXPECT_EQ(CollectionRig::Shown(grid.stageText3.get()), "(hidden)");

  // Back on the first page the connectors hidden on the last one show again.
  grid.NextPage();
  EXPECT_EQ(grid.pageText->text(), "1/3");
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(ConnectorShown(grid, i)) << i;
}

// Thirteen default lines in columns of three need five pages. PrePage wraps from page index 0 to
// 4, so the log shows the zero-based 4 while the label shows 5/5.
TEST(LineGrid, LevelFramesByRowAndPrePageLogsThePage) {
  CollectionRig rig;
  rig.nav->Open(game::CollectionNavigator::Screen::LineGrid);
  auto frameOf = [&](int i) {
    GameObject* picture = rig.grid->Images[static_cast<std::size_t>(i)].get();
    // The level frame is child 1 of the picture's parent, so it is reached from the picture and
    // not through the screen's frames list.
    return NameOf(picture->transform().parent()->GetChild(1)->gameObject().GetComponent<engine::Image>()->sprite);
  };
  // The basic card's row wears frame 2, like level 2.
  EXPECT_EQ(frameOf(0), "frame/0/2");
  EXPECT_EQ(frameOf(4), "frame/0/1");
  EXPECT_EQ(frameOf(8), "frame/0/2");
  EXPECT_EQ(frameOf(10), "frame/0/3");
  // Cleared so that a "4" logged while the screen was opening cannot satisfy the check.
  rig.w.log().Clear();
  rig.grid->PrePage();
  EXPECT_TRUE(rig.w.log().Contains("4"));
  EXPECT_EQ(rig.grid->pageText->text(), "5/5");
}

TEST(LineGrid, StageLabelsStandOnlyOverStages) {
  // Ten basic lines and three special ones: pages 4 and 5 hold line 9 and the special lines.
  CollectionRig rig;
  rig.nav->Open(game::CollectionNavigator::Screen::LineGrid);
  for (int p = 0; p < 3; ++p) rig.grid->NextPage();
  EXPECT_EQ(CollectionRig::Shown(rig.grid->stageText1.get()), "Stage10");
  EXPECT_EQ(CollectionRig::Shown(rig.grid->stageText2.get()), "(hidden)");
  rig.grid->NextPage();
  EXPECT_EQ(CollectionRig::Shown(rig.grid->stageText1.get()), "(hidden)");
  EXPECT_EQ(CollectionRig::Shown(rig.grid->stageText2.get()), "(hidden)");
  EXPECT_EQ(CollectionRig::Shown(rig.grid->stageText3.get()), "(hidden)");
  // Special line 2 in column 0; the empty columns hidden.
  EXPECT_EQ(LookOf(*rig.grid, 0), Look::Locked);
  EXPECT_EQ(LookOf(*rig.grid, 1), Look::Hidden);
  EXPECT_EQ(LookOf(*rig.grid, 5), Look::Hidden);
  EXPECT_EQ(LookOf(*rig.grid, 9), Look::Hidden);
}

TEST(LineGrid, AnUnlockOfASpecialCellSavesTheBasicAndSpecialLists) {
  CollectionRig rig({.withAds = true});
  rig.nav->Open(game::CollectionNavigator::Screen::LineGrid);
  ASSERT_TRUE(rig.WaitForRewardedAd());
  for (int p = 0; p < 3; ++p) rig.grid->NextPage();
  // Page 4: column 1 is special line 0 (overall line 10).
  CollectionRig::Press(rig.grid->reward[4].get());
  EXPECT_EQ(rig.grid->unlockStage(), 10);
  // Here the unlock level is the row, unlike on the girl pages, where it is the cell index.
  EXPECT_EQ(rig.grid->unlockLevel(), 1);
  ASSERT_TRUE(rig.StepUntil([] { return !game::ADMob::OnRewardAdComplete; }));
  EXPECT_EQ(rig.cards->opponentCardDBs[0].currentCardAmount, (std::vector<int>{0, 1, 0, 0}));
  EXPECT_EQ(LookOf(*rig.grid, 4), Look::Owned);
  EXPECT_EQ(rig.StoredSpecial(), rig.cards->opponentCardDBs);
  EXPECT_EQ(rig.Stored(keys::kCardDB), rig.cards->cardDBs);
}

TEST(FullSizeView, OpensOnTheTappedCardWithItsHolderCentred) {
  Records r = NoneOwned(10, 3);
  r.basic[0] = {1, 0, 0, 0};
  CollectionRig rig({.records = r});
  rig.nav->Open(game::CollectionNavigator::Screen::GirlPages);
  // The cast gives null for a plain Transform, and the assertion after it then ends the test
  // before the holder is used.
  auto* holder = dynamic_cast<engine::RectTransform*>(rig.fullView->transform().GetChild(1));
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->gameObject().GetComponentInChildren<engine::RawImage>(true), rig.fullPicture) << "child 1 holds the picture";
  // Moved off centre on purpose: the zero position expected after the tap can then only come from
  // opening the view.
  holder->set_anchoredPosition({120, -340});
  CollectionRig::Press(rig.girls->buttons[0].get());
  EXPECT_TRUE(rig.fullView->activeSelf());
  EXPECT_EQ(NameOf(rig.fullPicture->texture), "basic/0/0");
  EXPECT_EQ(holder->anchoredPosition(), engine::Vector2(0, 0));
  // A tap anywhere closes it.
  CollectionRig::Press(rig.fullView);
  EXPECT_FALSE(rig.fullView->activeSelf());
}

// Covers both ways an unlock can come to nothing: no ad to show, and an ad the viewer leaves
// early. In each case the counts in memory, the saved list and the cell must stay as they were,
// and only the note tells the cases apart.
TEST(Unlock, NoAdOrAnAdClosedEarlyChangesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    double fill;
    platform::ViewerBehaviour viewer;
    const char* note;
  };
  for (const Case& c : {Case{"no fill", 0.0, platform::ViewerBehaviour::Watch, game::CollectionGrid::kNoAdText},
                        Case{"closed early", 1.0, platform::ViewerBehaviour::Close,
                             game::CollectionGrid::kClosedEarlyText}}) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh rig, so the first one's note and ad state cannot leak into the
    // second.
    CollectionRig rig({.withAds = true, .adsFill = c.fill, .viewer = c.viewer});
    rig.nav->Open(game::CollectionNavigator::Screen::GirlPages);
    // With a fill rate of 0 no ad will load, so waiting for one would only use up the frame limit;
    // a fixed run of frames is used instead.
    if (c.fill > 0) ASSERT_TRUE(rig.WaitForRewardedAd());
    else rig.Step(120);
    // A copy, not a reference, because the list would otherwise be compared with itself.
    const auto before = rig.cards->cardDBs_Angel;
    const auto storedBefore = rig.Stored(keys::kCardDBsAngel);
    CollectionRig::Press(rig.girls->reward[1].get());
    // Nothing happening gives no event to wait for, so enough frames are run for a wrong unlock to
    // show itself.
    rig.Step(120);
    EXPECT_EQ(rig.cards->cardDBs_Angel, before);
    EXPECT_EQ(rig.Stored(keys::kCardDBsAngel), storedBefore);
    EXPECT_EQ(LookOf(*rig.girls, 1), Look::Locked);
    EXPECT_EQ(rig.Note(), c.note);
  }
}

}  // namespace
