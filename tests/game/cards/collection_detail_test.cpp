// The line collection and its three-card detail view: pages of six lines, the replay button by
// the current stage, special lines, the epic gallery, and a replay played end to end (the first
// stage too).
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "game/cards/collection_opener.h"
#include "game/cards/save_keys.h"
#include "game/stage/ui_manager.h"
#include "tests/game/cards/collection_rig.h"

namespace {

using collection_testing::CollectionOptions;
using collection_testing::CollectionRig;
using collection_testing::NameOf;
using collection_testing::NoneOwned;
using collection_testing::Records;
using engine::GameObject;
namespace keys = game::save_keys;

// Takes the button's enabled state as the answer and checks that the padlock and the badge agree
// with it. A half-updated entry fails here even if the caller only wanted to know whether the line
// is owned.
bool EntryOwned(const game::Collection& album, int i) {
  GameObject* button = album.buttons[static_cast<std::size_t>(i)].get();
  GameObject* frame = album.frames[static_cast<std::size_t>(i)].get();
  const bool owned = button->GetComponent<engine::Button>()->enabled();
  EXPECT_EQ(frame->transform().GetChild(1)->gameObject().activeSelf(), !owned) << "padlock of " << i;
  EXPECT_EQ(frame->transform().GetChild(3)->gameObject().activeSelf(), owned) << "badge of " << i;
  return owned;
}

std::string EntryPicture(const game::Collection& album, int i) {
  return NameOf(album.Images[static_cast<std::size_t>(i)]->GetComponent<engine::Image>()->sprite);
}

// A level of the detail view: "owned <picture>" or "missing".
std::string LevelOf(const game::ShowThree& view, int k) {
  // Exactly one of the two markers may show, and the picture itself is drawn only for an owned
  // level. Child 0 marks a missing level and child 1 an owned one.
  engine::Image* image = view.imgs[static_cast<std::size_t>(k)].get();
  const bool missing = image->transform().GetChild(0)->gameObject().activeSelf();
  const bool owned = image->transform().GetChild(1)->gameObject().activeSelf();
  EXPECT_NE(missing, owned);
  EXPECT_EQ(image->enabled(), owned);
  return owned ? "owned " + NameOf(image->sprite) : "missing";
}

// Reads the button's own active flag, which can be checked even while the detail view is closed.
bool ReplayShown(const game::ShowThree& view) { return view.getButton->activeSelf(); }

TEST(LineCollection, TwelveLinesMakeTwoPagesThatWrap) {
  Records r = NoneOwned(10, 2);
  r.basic[7] = {0, 3, 0, 0};
  r.special[1] = {1, 0, 1, 0};
  CollectionRig rig({.records = r});
  rig.nav->Open(game::CollectionNavigator::Screen::LineCollection);
  game::Collection& album = *rig.album;
  EXPECT_EQ(album.PageCount(), 2);
  EXPECT_FALSE(EntryOwned(album, 0));
  album.NextPage();
  EXPECT_EQ(album.pageIndex(), 1);
  EXPECT_TRUE(EntryOwned(album, 1));
  EXPECT_EQ(EntryPicture(album, 1), "line/7/1");
  EXPECT_TRUE(EntryOwned(album, 5));
  EXPECT_EQ(EntryPicture(album, 5), "special/1/2");
  // Turning a page logs the new index. Clearing first makes sure that the "0" comes from this
  // turn.
  rig.w.log().Clear();
  album.NextPage();
  EXPECT_EQ(album.pageIndex(), 0);
  EXPECT_TRUE(rig.w.log().Contains("0"));
  album.PrePage();
  EXPECT_EQ(album.pageIndex(), 1);
  EXPECT_TRUE(rig.w.log().Contains("1"));
  // The page is kept while the scene lives.
  rig.nav->Open(game::CollectionNavigator::Screen::GirlPages);
  rig.nav->Open(game::CollectionNavigator::Screen::LineCollection);
  EXPECT_EQ(album.pageIndex(), 1);
}

TEST(LineCollection, ThirteenLinesLeaveTheLastPageOneLine) {
  // Thirteen lines are two full pages and a third with one line, so the page count has to round
  // up.
  Records r = NoneOwned(10, 3);
  // Levels 2 and 3 are both owned, yet the entry shows level 2. The line collection stops at its
  // three levels, and the fourth count matters only to the epic gallery.
  r.special[2] = {0, 0, 1, 1};
  CollectionRig rig({.records = r});
  rig.nav->Open(game::CollectionNavigator::Screen::LineCollection);
  EXPECT_EQ(rig.album->PageCount(), 3);
  // Going back from the first page wraps to the last, which is the page with a single line.
  rig.album->PrePage();
  EXPECT_EQ(rig.album->pageIndex(), 2);
  EXPECT_EQ(rig.album->pageText->text(), "3/3");
  EXPECT_TRUE(EntryOwned(*rig.album, 0));
  EXPECT_EQ(EntryPicture(*rig.album, 0), "special/2/2");
  // Entries past the last line must look locked and not keep what an earlier page put there.
  for (int i = 1; i < 6; ++i) EXPECT_FALSE(EntryOwned(*rig.album, i)) << i;
  // An owned line opens its detail view; a locked one cannot be pressed.
  CollectionRig::Press(rig.album->buttons[0].get());
  EXPECT_TRUE(rig.nav->detail->activeSelf());
  EXPECT_EQ(LevelOf(*rig.detail, 2), "owned special/2/2");
}

TEST(LineDetail, LevelsAndTheReplayButtonFollowTheCountsAndTheCurrentStage) {
  struct Case {
    const char* name;
    std::vector<int> counts;
    int stage;
    std::vector<std::string> levels;
    bool replay;
  };
  const std::vector<Case> cases{
      {"only level 2, stage passed", {0, 0, 1, 0}, 5, {"missing", "missing", "owned line/3/2"}, false},
      {"only level 0, stage passed", {1, 0, 0, 0}, 5, {"owned line/3/0", "missing", "missing"}, true},
      {"only level 0, the current stage", {1, 0, 0, 0}, 3, {"owned line/3/0", "missing", "missing"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Records r = NoneOwned(10, 3);
    r.basic[3] = c.counts;
    CollectionRig rig({.records = r, .stage = c.stage});
    ASSERT_TRUE(rig.nav->OpenDetail(3));
    EXPECT_EQ(rig.detail->Text->GetComponent<engine::Text>()->text(), "Stage4");
    EXPECT_TRUE(rig.detail->Text->activeSelf());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(LevelOf(*rig.detail, k), c.levels[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(ReplayShown(*rig.detail), c.replay);
  }
  // A line with nothing owned is a locked entry; on a stage not yet passed its detail leaves the
  // replay button as it was.
  CollectionRig rig({.stage = 2});
  rig.detail->getButton->SetActive(true);
  rig.detail->UpdateImgs(6);
  EXPECT_TRUE(ReplayShown(*rig.detail));
  rig.detail->getButton->SetActive(false);
  rig.detail->UpdateImgs(6);
  EXPECT_FALSE(ReplayShown(*rig.detail));
}

TEST(LineDetail, ASpecialLineHasNoTitleAndNoReplay) {
  Records r = NoneOwned(10, 3);
  r.special[1] = {0, 2, 0, 0};
  CollectionRig rig({.records = r, .stage = 9});
  // Switched on first, so that finding it hidden later proves the view hid it.
  rig.detail->getButton->SetActive(true);
  ASSERT_TRUE(rig.nav->OpenDetail(11));
  EXPECT_FALSE(rig.detail->Text->activeSelf());
  EXPECT_FALSE(ReplayShown(*rig.detail));
  EXPECT_EQ(LevelOf(*rig.detail, 0), "missing");
  EXPECT_EQ(LevelOf(*rig.detail, 1), "owned special/1/1");
  // A tap on an owned level opens it full size.
  CollectionRig::Press(&rig.detail->imgs[1]->gameObject());
  EXPECT_TRUE(rig.fullView->activeSelf());
  EXPECT_EQ(NameOf(rig.fullPicture->texture), "special/1/1");
}

TEST(EpicGallery, ShowsTheTopCardOfEverySpecialLineOwned) {
  Records r = NoneOwned(10, 3);
  r.special[0] = {0, 0, 0, 1};
  r.special[2] = {1, 1, 1, 0};
  CollectionRig rig({.records = r});
  rig.nav->Open(game::CollectionNavigator::Screen::Epic);
  ASSERT_EQ(rig.epic->imgs.size(), 3u);
  // Child 0 holds the picture, child 1 shows on a locked entry and child 2 on an owned one. The
  // picture's image sits one level deeper, under child 0.
  auto shown = [&](int i, int child) {
    return rig.epic->imgs[static_cast<std::size_t>(i)]->transform().GetChild(child)->gameObject().activeSelf();
  };
  EXPECT_TRUE(shown(0, 0));
  EXPECT_FALSE(shown(0, 1));
  EXPECT_TRUE(shown(0, 2));
  auto* picture = rig.epic->imgs[0]->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<engine::Image>();
  EXPECT_EQ(NameOf(picture->sprite), "special/0/3");
  for (int i : {1, 2}) {
    EXPECT_FALSE(shown(i, 0));
    EXPECT_TRUE(shown(i, 1));
    EXPECT_FALSE(shown(i, 2));
  }
  CollectionRig::Press(&rig.epic->imgs[0]->gameObject());
  EXPECT_EQ(NameOf(rig.fullPicture->texture), "special/0/3");
  // A locked entry has no click handler at all, so pressing it can't open a full view of a card
  // the player lacks.
  EXPECT_TRUE(rig.epic->imgs[2]->GetComponent<engine::Button>()->onClick.empty());
}

TEST(Replay, APassedStageIsPlayedAgainAndThePlayerReturnsToTheirOwn) {
  // Stage 0 is tried as well because 0 is also what the replay key holds once a replay has ended,
  // so the first stage could be mistaken for no replay.
  for (int replayed : {3, 0}) {
    SCOPED_TRACE(replayed);
    Records r = NoneOwned(10, 3);
    r.basic[static_cast<std::size_t>(replayed)] = {1, 0, 0, 0};
    CollectionRig rig({.records = r, .stage = 5});
    ASSERT_TRUE(rig.nav->OpenDetail(replayed));
    ASSERT_TRUE(ReplayShown(*rig.detail));
    CollectionRig::Press(rig.detail->getButton.get());
    rig.Step(2);
    // The rig's own scene is the first build and the replay is the second.
    EXPECT_EQ(rig.builds, 2);
    EXPECT_EQ(rig.gm->StageNum, replayed);
    EXPECT_TRUE(rig.gm->IsReplay());
    // The player's own stage stays saved during the replay, and the replayed one goes under a
    // separate key. That is what makes the way back possible.
    EXPECT_EQ(rig.Saved<int>(keys::kStageNum), 5);
    EXPECT_EQ(rig.Saved<int>(keys::kTmpStageNum), replayed);

    // The replayed stage ends: the next scene is the player's own stage, not one past the replay.
    rig.gm->Continue();
    rig.Step(2);
    EXPECT_EQ(rig.scene(), game::GameManager::kGameSceneName);
    EXPECT_EQ(rig.builds, 3);
    // Replaying stage 3 must lead to 5, not to 4 as an ordinary stage end would.
    EXPECT_EQ(rig.gm->StageNum, 5);
    EXPECT_FALSE(rig.gm->IsReplay());
    EXPECT_EQ(rig.Saved<int>(keys::kStageNum), 5);
    EXPECT_EQ(rig.Saved<int>(keys::kTmpStageNum), 0);
  }
}

TEST(Replay, TheFirstStagesReplayLastsThroughARestartUntilItEnds) {
  Records r = NoneOwned(10, 3);
  r.basic[0] = {1, 0, 0, 0};
  CollectionRig rig({.records = r, .stage = 4});
  ASSERT_TRUE(rig.nav->OpenDetail(0));
  CollectionRig::Press(rig.detail->getButton.get());
  rig.Step(2);
  EXPECT_EQ(rig.gm->StageNum, 0);
  // The saved number looks the same as with no replay at all, so the number alone can't decide
  // whether one is running. The restart below depends on that being known in another way.
  EXPECT_EQ(rig.Saved<int>(keys::kTmpStageNum), 0);
  // A restart plays the replayed stage again, as a saved replay would.
  rig.gm->StartNewStage();
  rig.Step(2);
  EXPECT_EQ(rig.gm->StageNum, 0);
  EXPECT_TRUE(rig.gm->IsReplay());
  // Skipped by its failed-run ad: back on the player's own stage, which is not advanced.
  rig.gm->ClearReplay();
  rig.gm->StartNewStage();
  rig.Step(2);
  EXPECT_EQ(rig.gm->StageNum, 4);
  EXPECT_FALSE(rig.gm->IsReplay());
  EXPECT_EQ(rig.Saved<int>(keys::kStageNum), 4);
}

TEST(Navigator, OpensScreensByNameAndCloses) {
  CollectionRig rig;
  EXPECT_FALSE(rig.nav->isOpen());
  for (const char* name : {"cards", "lines", "collection", "epic"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(rig.nav->OpenByName(name));
    // The screen's enum value is also its index in the screens array, so the two orders have to
    // match. Only the named screen may be active, which means that opening one closes the one
    // before it.
    const int shown = static_cast<int>(*game::CollectionNavigator::ScreenNamed(name));
    for (int i = 0; i < game::CollectionNavigator::kScreens; ++i)
      EXPECT_EQ(rig.nav->screens[static_cast<std::size_t>(i)]->activeSelf(), i == shown) << i;
  }
  // The rig has thirteen lines here, so 12 is the last valid index and 13 is refused.
  EXPECT_TRUE(rig.nav->OpenByName("detail:12"));
  EXPECT_TRUE(rig.nav->detail->activeSelf());
  EXPECT_FALSE(rig.nav->OpenByName("detail:13"));
  EXPECT_FALSE(rig.nav->OpenByName("detail:x"));
  EXPECT_FALSE(rig.nav->OpenByName("girls"));
  // Switching tabs also closes the detail view that was left open above.
  CollectionRig::Press(rig.world().Find("TabGirls"));
  EXPECT_EQ(rig.nav->current(), game::CollectionNavigator::Screen::GirlPages);
  EXPECT_FALSE(rig.nav->detail->activeSelf());
  CollectionRig::Press(rig.world().Find("CloseCollection"));
  EXPECT_FALSE(rig.nav->isOpen());

  // The back key steps out one level at a time.
  rig.nav->OpenDetail(0);
  // Opens the full picture over the detail view, which gives the back key three layers to undo:
  // the picture, the detail view and then the collection screen.
  rig.detail->ShowImage(rig.cards->girlTextures[0].levelCardTexs[0]);
  rig.nav->Back();
  EXPECT_FALSE(rig.fullView->activeSelf());
  EXPECT_TRUE(rig.nav->detail->activeSelf());
  rig.nav->Back();
  EXPECT_FALSE(rig.nav->detail->activeSelf());
  EXPECT_TRUE(rig.nav->isOpen());
  rig.nav->Back();
  EXPECT_FALSE(rig.nav->isOpen());
}

TEST(Navigator, TheDebugOpenerTakesTheScreenNamesAndOpensOnceTheStageScreenShows) {
  // Names are matched exactly, including case. A number after the colon must be present, consist
  // of digits only and not be overly long, so "detail:1x" and "detail:12345678" are both refused.
  for (const char* good : {"cards", "lines", "collection", "epic", "detail:0", "detail:12", "full:3"})
    EXPECT_TRUE(game::CollectionOpener::IsScreenName(good)) << good;
  for (const char* bad : {"", "girls", "detail:", "detail:-1", "detail:1x", "full:", "Cards", "detail:12345678"})
    EXPECT_FALSE(game::CollectionOpener::IsScreenName(bad)) << bad;

  Records r = NoneOwned(10, 3);
  // Devil record 2 owns its level 2 card, whose picture index is one lower. That is why
  // "devil/2/1" is expected below.
  r.devil[2] = {0, 0, 1, 0, 0};
  CollectionRig rig({.records = r});
  // Hidden before the opener is spawned, so the three frames that follow show it waiting and not
  // opening over another screen.
  game::UIManager::Instance()->canvas->SetActive(false);
  game::CollectionOpener::Spawn(rig.world(), "full:2");
  rig.Step(3);
  EXPECT_FALSE(rig.nav->isOpen());
  game::UIManager::Instance()->canvas->SetActive(true);
  rig.Step(2);
  EXPECT_EQ(rig.nav->current(), game::CollectionNavigator::Screen::GirlPages);
  // Girl 2 is on the third page, because the page text counts from one.
  EXPECT_EQ(rig.girls->pageText->text(), "3/10");
  EXPECT_TRUE(rig.fullView->activeSelf());
  EXPECT_EQ(NameOf(rig.fullPicture->texture), "devil/2/1");
  // The opener removes itself once it has done its work, so it can't open the screen again after
  // the player closes it.
  EXPECT_EQ(rig.world().FindObjectOfType<game::CollectionOpener>(), nullptr);
}

}  // namespace
