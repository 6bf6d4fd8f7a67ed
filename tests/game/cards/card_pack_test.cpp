// Card packs: the draw's odds and credits, preparing a pack from the world's seeded random, the
// progress bar at the stage end, the reveal with its waits, where each kind of pack leads, and the
// rewarded-ad buttons that are pressable only while an ad is ready.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "game/cards/card_draw.h"
#include "game/cards/rewarded_ad_btn_manager.h"
#include "game/cards/save_keys.h"
#include "tests/game/cards/reward_rig.h"

namespace {

using game::CardDB;
using game::GachaScript;
using reward_testing::kGirls;
using reward_testing::NameOf;
using reward_testing::PictureName;
using reward_testing::RewardRig;
namespace keys = game::save_keys;

// Copies the three record lists by value, so a test can add the gains it expects and compare whole
// lists. A credit given to the wrong girl, side or level then fails as surely as a missing one.
struct Lists {
  std::vector<CardDB> basic, angel, devil;
  explicit Lists(const game::CardManager& m) : basic(m.cardDBs), angel(m.cardDBs_Angel), devil(m.cardDBs_Devil) {}
  void ExpectIn(const game::CardManager& m) const {
    EXPECT_EQ(m.cardDBs, basic);
    EXPECT_EQ(m.cardDBs_Angel, angel);
    EXPECT_EQ(m.cardDBs_Devil, devil);
  }
  // Reads the lists back from the save store instead of the card manager, so it fails when a
  // credit was made in memory but not written.
  void ExpectStored(RewardRig& rig) const {
    EXPECT_EQ(rig.Stored(keys::kCardDB), basic);
    EXPECT_EQ(rig.Stored(keys::kCardDBsAngel), angel);
    EXPECT_EQ(rig.Stored(keys::kCardDBsDevil), devil);
  }
};

// The card must carry a MeshRenderer with a material; neither is checked before use.
engine::TexturePtr ShownOn(const engine::Ref<engine::GameObject>& card) {
  return card->GetComponent<engine::MeshRenderer>()->material()->mainTexture;
}

// The frame is not part of the card: it is child 6 of the card's parent. The answer is its own
// active flag, whatever the state of the objects above it.
bool FrameShown(const engine::Ref<engine::GameObject>& card) {
  return card->transform().parent()->GetChild(6)->gameObject().activeSelf();
}

// Packs are told by the name of their animator's controller, so every animator found in the scene
// must have one.
int PackClones(RewardRig& rig) {
  int n = 0;
  for (engine::Animator* a : rig->FindObjectsOfType<engine::Animator>(true)) n += a->controller()->name == "CardPack";
  return n;
}

TEST(CardPack, TheDrawPicksLevelAndSideFromTheRollAndCreditsThatCard) {
  struct Case {
    int roll;
    int girl;
    int level;
    bool angel;
    std::string picture;
    // Counts gained: basic record entry 0, and the side record's entry `level`.
    bool basicGains;
  };
  // The rolls sit on both sides of the level bounds: 39 is level 0 and 40 level 1, 69 is level 1
  // and 70 level 2. Even rolls are angel, odd ones devil. Side pictures start at level 1, so level
  // 2 shows picture 1; at level 0 both sides show the basic picture.
  const std::vector<Case> cases{
      {39, 1, 0, false, PictureName("basic", 1, 0), true},  {40, 1, 1, true, PictureName("angel", 1, 0), false},
      {69, 3, 1, false, PictureName("devil", 3, 0), false}, {70, 3, 2, true, PictureName("angel", 3, 1), false},
      {13, 4, 0, false, PictureName("basic", 4, 0), true},  {12, 4, 0, true, PictureName("basic", 4, 0), true},
      {72, 0, 2, true, PictureName("angel", 0, 1), false},  {99, 2, 2, false, PictureName("devil", 2, 1), false},
      {0, 0, 0, true, PictureName("basic", 0, 0), true},
  };
  RewardRig rig;
  game::CardManager& cards = *rig.s.cards;
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("roll {} girl {}", c.roll, c.girl));
    // One rig serves every case and the counts add up, so each case needs a snapshot of its own,
    // taken before the draw changes the lists.
    Lists expected(cards);
    // A level 0 card is credited twice: roll 13 for girl 4 adds one to her basic entry 0 and one
    // to her devil entry 0. Roll 69 for girl 3 adds only to her devil entry 1.
    if (c.basicGains) expected.basic[static_cast<std::size_t>(c.girl)].currentCardAmount[0] += 1;
    (c.angel ? expected.angel : expected.devil)[static_cast<std::size_t>(c.girl)]
        .currentCardAmount[static_cast<std::size_t>(c.level)] += 1;

    const game::DrawnCard card = game::CardDraw(cards, c.roll, c.girl);
    EXPECT_EQ(card.level, c.level);
    EXPECT_EQ(card.side, c.angel);
    EXPECT_EQ(card.framed(), c.level > 0);
    EXPECT_EQ(NameOf(card.picture), c.picture);
    expected.ExpectIn(cards);
  }
  // A girl without a record has no card to give.
  for (int girl : {-1, kGirls}) {
    // The two girls are the first indexes outside 0..4 at either end. The draw must give a null
    // picture and leave all three lists as they were.
    Lists unchanged(cards);
    EXPECT_EQ(game::CardDraw(cards, 13, girl).picture, nullptr);
    unchanged.ExpectIn(cards);
  }
}

TEST(CardPack, APackIsDrawnFromTheWorldsRandomRollFirstAndCreditedAndSavedBeforeItOpens) {
  RewardRig rig({.stage = 3});
  // A copy of the generator yields the same numbers as the world's own without using them up. It
  // has to be taken before the canvas is shown, because showing it draws the cards.
  engine::Random predicted = rig->random;
  Lists expected(*rig.s.cards);
  // No frame is stepped between this and the checks below: the pack, its cards and the saved
  // counts must all be there as soon as the canvas is active.
  rig.s.ui->GachaCanvas->SetActive(true);

  GachaScript& gacha = *rig.s.gacha;
  EXPECT_LT(engine::Vector3::Distance(rig.s.camera->transform().position(), rig.s.camPos->transform().position()), 1e-4f);
  EXPECT_LT(engine::Quaternion::Angle(rig.s.camera->transform().rotation(), rig.s.camPos->transform().rotation()), 0.01f);
  EXPECT_FLOAT_EQ(rig.s.camera->fieldOfView, 60.0f);
  EXPECT_FALSE(rig.s.player->gameObject().activeSelf()) << "the stage-end pack hides the character";
  ASSERT_NE(gacha.currentPack(), nullptr);
  EXPECT_LT(engine::Vector3::Distance(gacha.currentPack()->transform().position(), rig.s.packSpawn->transform().position()),
            1e-4f);
  EXPECT_LT(engine::Quaternion::Angle(gacha.currentPack()->transform().rotation(), rig.s.packSpawn->transform().rotation()),
            0.01f);
  EXPECT_TRUE(rig.s.openBtn->activeSelf());
  EXPECT_FALSE(rig.s.claimBtn->activeSelf());

  ASSERT_EQ(gacha.Cards.size(), 3u);
  for (std::size_t j = 0; j < 3; ++j) {
    // The roll is taken before the girl for each card, in the order the pack takes them; swapping
    // these two lines would put every prediction out of step. A roll of 55, for example, is level
    // 1 and odd: a framed devil card showing picture 0.
    const int roll = predicted.Range(0, 100);
    const int girl = predicted.Range(0, kGirls);
    SCOPED_TRACE(fmt::format("card {}: roll {} girl {}", j, roll, girl));
    const int level = roll < 40 ? 0 : roll < 70 ? 1 : 2;
    const bool angel = roll % 2 == 0;
    const auto g = static_cast<std::size_t>(girl);
    if (level == 0) expected.basic[g].currentCardAmount[0] += 1;
    (angel ? expected.angel : expected.devil)[g].currentCardAmount[static_cast<std::size_t>(level)] += 1;
    const std::string picture =
        level == 0 ? PictureName("basic", girl, 0) : PictureName(angel ? "angel" : "devil", girl, level - 1);
    EXPECT_EQ(NameOf(ShownOn(gacha.Cards[j])), picture);
    EXPECT_EQ(FrameShown(gacha.Cards[j]), level > 0);
  }
  // Compared only after all three cards, since two of them may go to the same girl and their gains
  // then add up.
  expected.ExpectIn(*rig.s.cards);
  // The open button has not been pressed yet, so the cards are already in the store if the player
  // leaves with the pack closed.
  expected.ExpectStored(rig);

  // Closed and opened again before its last card: one pack, three cards.
  rig.s.ui->GachaCanvas->SetActive(false);
  rig.s.ui->GachaCanvas->SetActive(true);
  rig.Step();
  EXPECT_EQ(PackClones(rig), 1);
  EXPECT_EQ(gacha.Cards.size(), 3u);
}

TEST(CardPack, TheProgressBarFillsAThirdPerStageEndAndTheThirdFillOpensAPack) {
  struct Case {
    std::optional<float> saved;
    const char* text;
    float stored;
    bool opens;
  };
  // Each stage end adds 0.333 to the saved value. From 0.666 the bar reaches 0.999, shown as 100%,
  // and the stored value goes back to 0 as the pack opens. 7.5 counts as 0, giving 0.333 again.
  const Case cases[] = {
      {std::nullopt, "33%", 0.333f, false},
      {0.333f, "67%", 0.666f, false},
      {0.666f, "100%", 0.0f, true},
      // A damaged value starts the bar again.
      {7.5f, "33%", 0.333f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved ? fmt::format("{}", *c.saved) : "fresh");
    // A new rig for each case, because the saved percentage has to be in the store before the
    // scene loads.
    RewardRig rig({.stage = 4, .percentage = c.saved});
    rig.s.ui->cardPackPanel->SetActive(true);
    EXPECT_FALSE(rig.s.nextBtn->activeSelf());
    if (!c.saved) {
      EXPECT_EQ(rig.Saved<float>(keys::kPercentage), 0.0f);
    }
    // 1.5 s of game time on the physics step.
    rig.StepSeconds(1.4);
    EXPECT_FALSE(rig.s.nextBtn->activeSelf());
    EXPECT_FALSE(rig.s.ui->GachaCanvas->activeSelf());
    rig.StepSeconds(0.2);
    EXPECT_EQ(rig.s.progressText->text(), c.text);
    ASSERT_TRUE(rig.Saved<float>(keys::kPercentage).has_value());
    EXPECT_FLOAT_EQ(*rig.Saved<float>(keys::kPercentage), c.stored);
    // Exactly one way on is given: the next button with the main canvas still shown, or the pack
    // with that canvas hidden.
    EXPECT_EQ(rig.s.nextBtn->activeSelf(), !c.opens);
    EXPECT_EQ(rig.s.ui->GachaCanvas->activeSelf(), c.opens);
    EXPECT_EQ(rig.s.canvas->activeSelf(), !c.opens);
    if (!c.opens) {
      // The fill runs against the progress: a stored 0.333 leaves it at 0.667, and 0.666 at 0.334.
      EXPECT_NEAR(rig.s.progressBar->fillAmount(), 1.0f - c.stored, 1e-4f);
    }
  }
}

// Opens the pack and reveals its three cards as the player does, checking the waits on the way.
void RevealPack(RewardRig& rig) {
  GachaScript& gacha = *rig.s.gacha;
  engine::GameObject* claim = rig.s.claimBtn;
  ASSERT_NE(gacha.currentPack(), nullptr);
  engine::Animator* anim = gacha.currentPack()->GetComponent<engine::Animator>();
  gacha.ClickOpenCardPack();
  EXPECT_FALSE(rig.s.openBtn->activeSelf());
  EXPECT_TRUE(anim->GetBool("Open"));
  // The wait after opening is measured in real time, the waits between cards further down in game
  // time. Both may be late by one frame, as the button is only looked at between frames.
  double since = rig->time.realtimeSinceStartup();
  ASSERT_TRUE(rig.StepUntil([&] { return claim->activeSelf(); }, 400));
  EXPECT_NEAR(rig->time.realtimeSinceStartup() - since, 5.0, rig.w.frameTime() + 1e-6);

  // Two claims bring out the second and third cards, each hiding the button until its wait is
  // over. The animator is not read after this loop, because the third claim lets the pack go.
  for (const char* flag : {"Appear2", "Appear3"}) {
    gacha.ClickClaim();
    EXPECT_TRUE(anim->GetBool(flag));
    EXPECT_FALSE(claim->activeSelf());
    since = rig->time.timeAsDouble();
    ASSERT_TRUE(rig.StepUntil([&] { return claim->activeSelf(); }, 200));
    EXPECT_NEAR(rig->time.timeAsDouble() - since, 2.0, rig.w.frameTime() + 1e-6);
  }
  EXPECT_EQ(gacha.claims(), 2);
  gacha.ClickClaim();
  // The last claim resets the count and drops the cards and the pack within the call, so callers
  // can check where the pack led without stepping first.
  EXPECT_EQ(gacha.claims(), 0);
  EXPECT_TRUE(gacha.Cards.empty());
  EXPECT_EQ(gacha.currentPack(), nullptr);
  EXPECT_FALSE(claim->activeSelf());
}

TEST(CardPack, TheCardPackButtonsPackReplaysTheStageWithoutOfferingASecondPack) {
  RewardRig rig({.stage = 3, .withAds = true});
  ASSERT_TRUE(rig.WaitForRewardedAd());
  rig.s.gm->CardPackButton();
  ASSERT_TRUE(rig.WatchRewardedAd());
  ASSERT_TRUE(rig.s.ui->GachaCanvas->activeSelf());
  EXPECT_TRUE(rig.s.gacha->_isCardPackButton);
  EXPECT_FALSE(rig.s.canvas->activeSelf());
  EXPECT_TRUE(rig.s.player->gameObject().activeSelf()) << "only the stage-end pack hides the character";
  EXPECT_EQ(rig.Saved<bool>(keys::kIsCardPackOpened), true);

  // Taken before the reveal, whose last claim asks for the scene to load again. After the two
  // steps, the rig's pointers name the rebuilt scene's objects.
  const int builds = rig.builds;
  RevealPack(rig);
  EXPECT_FALSE(rig.s.ui->RewardPanel->activeSelf());
  EXPECT_EQ(rig.s.gacha->offersShown(), 0);
  rig.Step(2);
  EXPECT_EQ(rig.builds, builds + 1);
  EXPECT_EQ(rig.scene(), "GameScene");
  EXPECT_EQ(rig.Saved<int>(keys::kStageNum), 3);
  EXPECT_EQ(rig.s.gm->StageNum, 3);
}

TEST(CardPack, TheStageEndPackOffersOneSecondPackWhoseLastCardEndsTheStage) {
  // With 0.666 saved, this stage end is the one that fills the bar, so showing the panel leads to
  // a pack.
  RewardRig rig({.stage = 4, .percentage = 0.666f, .withAds = true});
  ASSERT_TRUE(rig.WaitForRewardedAd());
  rig.s.ui->cardPackPanel->SetActive(true);
  ASSERT_TRUE(rig.StepUntil([&] { return rig.s.ui->GachaCanvas->activeSelf(); }, 200));
  ASSERT_NE(rig.s.gacha->currentPack(), nullptr);
  // By id: the new pack may be built in the freed one's memory.
  const engine::ObjectId firstPack = rig.s.gacha->currentPack()->id();

  RevealPack(rig);
  EXPECT_TRUE(rig.s.ui->RewardPanel->activeSelf());
  EXPECT_FALSE(rig.s.offerDecline->activeSelf());
  EXPECT_EQ(rig.s.gacha->offersShown(), 1);
  // Gives a scene load time to happen if one was wrongly asked for; the stage must still be 4
  // afterwards.
  rig.Step(2);
  EXPECT_EQ(rig.scene(), "GameScene");
  EXPECT_EQ(rig.Saved<int>(keys::kStageNum), 4) << "the stage waits for the offer";

  // Taken after the first pack was credited, so the difference below is the second pack's alone.
  Lists beforeSecond(*rig.s.cards);
  rig.s.gacha->GetReward();
  ASSERT_TRUE(rig.WatchRewardedAd());
  EXPECT_FALSE(rig.s.ui->RewardPanel->activeSelf());
  EXPECT_FALSE(rig.s.offerDecline->activeSelf());
  ASSERT_NE(rig.s.gacha->currentPack(), nullptr);
  EXPECT_NE(rig.s.gacha->currentPack()->id(), firstPack);
  EXPECT_EQ(PackClones(rig), 1);
  EXPECT_TRUE(rig.s.openBtn->activeSelf());
  // Three more cards, credited and saved.
  auto total = [](const std::vector<CardDB>& list) {
    int n = 0;
    for (const CardDB& r : list)
      for (int v : r.currentCardAmount) n += v;
    return n;
  };
  // Every card adds one to a side list whatever its level, so three cards raise the two sides' sum
  // by 3. The basic list is left out because only level 0 cards add to it.
  const int sideCards = total(rig.s.cards->cardDBs_Angel) + total(rig.s.cards->cardDBs_Devil) -
                        total(beforeSecond.angel) - total(beforeSecond.devil);
  EXPECT_EQ(sideCards, 3);
  EXPECT_EQ(rig.Stored(keys::kCardDBsAngel), rig.s.cards->cardDBs_Angel);

  const int builds = rig.builds;
  RevealPack(rig);
  EXPECT_FALSE(rig.s.ui->RewardPanel->activeSelf());
  // The next stage number is saved by the last claim itself, before any step; the rebuilt scene
  // then starts on it.
  EXPECT_EQ(rig.Saved<int>(keys::kStageNum), 5);
  rig.Step(2);
  EXPECT_EQ(rig.builds, builds + 1);
  EXPECT_EQ(rig.s.gm->StageNum, 5);
}

TEST(CardPack, RewardedAdButtonsArePressableOnlyWhileAnAdIsReady) {
  RewardRig rig({.stage = 3, .withAds = true});
  engine::Button* button;
  {
    engine::World::BuildScope scope(rig.world());
    engine::GameObject* go = rig->CreateGameObject("WatchButton");
    button = go->AddComponent<engine::Button>();
    go->AddComponent<game::RewardedADBtnManager>();
  }
  // Two frames hold at least one physics step.
  rig.Step(2);
  // Checked before waiting for an ad, while none is ready yet, so the button is seen going from
  // off to on and, once the ad is shown, off again.
  EXPECT_FALSE(button->interactable());
  ASSERT_TRUE(rig.WaitForRewardedAd());
  rig.Step(2);
  EXPECT_TRUE(button->interactable());
  game::ADMob::Instance()->ShowRewardedAd();
  rig.Step(2);
  EXPECT_FALSE(button->interactable()) << "the ad is used up until the next one loads";
}

}  // namespace
