// The card pack's reveal in the real game scene: the "NEW!" badge goes to the cards the player
// did not own before the pack (a card drawn twice is new once), the shimmer grows with the card's
// level, and after the last reveal the summary shows the three cards until its button leads on
// as the third card did.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <optional>

#include "engine/render/mesh_renderer.h"
#include "game/cards/card_draw.h"
#include "game/cards/card_manager.h"
#include "game/cards/collection_angel_devil.h"
#include "game/cards/gacha_script.h"
#include "game/cards/nothanks.h"
#include "game/cards/pack_card_look.h"
#include "game/cards/pack_summary.h"
#include "game/cards/save_keys.h"
#include "game/stage/game_manager.h"
#include "game/stage/ui_manager.h"
#include "tests/game/content/game_scene_rig.h"

namespace {

using content_testing::GameSceneRig;
using game::CardManager;
using game::GachaScript;
using game::PackCardLook;
namespace keys = game::save_keys;

struct Draw {
  int girl;
  game::DrawnCard card;
  bool operator==(const Draw& o) const { return girl == o.girl && card.combinedLevel() == o.card.combinedLevel(); }
};

// The three draws a pack makes from a world random seeded with `seed`.
std::vector<Draw> DrawsOf(std::uint64_t seed, int girls) {
  engine::Random r(seed);
  std::vector<Draw> draws;
  for (int j = 0; j < GachaScript::kCardsPerPack; ++j) {
    const int roll = r.Range(0, game::kCardRolls);
    draws.push_back({r.Range(0, girls), game::RolledCard(roll)});
  }
  return draws;
}

// The first seed whose pack is drawn as `wanted` likes.
std::uint64_t SeedWhere(int girls, const std::function<bool(const std::vector<Draw>&)>& wanted) {
  for (std::uint64_t seed = 1; seed < 100000; ++seed)
    if (wanted(DrawsOf(seed, girls))) return seed;
  ADD_FAILURE() << "no seed draws such a pack";
  return 1;
}

void SetOwned(CardManager& cards, const Draw& d, int count) {
  const int cell = d.card.combinedLevel();
  auto& list = cell == 0 ? cards.cardDBs : d.card.side ? cards.cardDBs_Angel : cards.cardDBs_Devil;
  list[static_cast<std::size_t>(d.girl)].currentCardAmount[static_cast<std::size_t>(d.card.level)] = count;
}

struct PackScene : GameSceneRig {
  explicit PackScene(int stage) : GameSceneRig(stage) {
    ui = game::UIManager::Instance();
    cards = CardManager::Instance();
    gacha = ui->GachaCanvas->GetComponent<GachaScript>();
  }
  int girls() const { return static_cast<int>(cards->cardDBs.size()); }
  // The pack screen opens on a pack drawn from `seed`, as the progress panel opens it.
  void OpenPack(std::uint64_t seed) {
    w->random = engine::Random(seed);
    ui->GachaCanvas->SetActive(true);
    ui->canvas->SetActive(false);
    w.StepFrames(2);
  }
  PackCardLook* LookOf(int slot) {
    return gacha->Cards[static_cast<std::size_t>(slot)]->transform().parent()->gameObject().GetComponent<PackCardLook>();
  }
  void RevealAll() {
    Tap("Open");
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(w.StepUntil([&] { return gacha->claimBtn->activeInHierarchy(); }, 60 * 8)) << "claim " << i;
      Tap("ClaimCard");
    }
  }
  game::UIManager* ui = nullptr;
  CardManager* cards = nullptr;
  GachaScript* gacha = nullptr;
};

TEST(PackReveal, OnlyCardsNotOwnedBeforeThePackAreNewAndATwiceDrawnCardIsNewOnce) {
  PackScene scene(4);
  // The first and the last card alike, the middle one another.
  const std::uint64_t seed = SeedWhere(scene.girls(), [](const std::vector<Draw>& d) {
    return d[0] == d[2] && !(d[1] == d[0]);
  });
  const std::vector<Draw> draws = DrawsOf(seed, scene.girls());
  SetOwned(*scene.cards, draws[0], 0);
  SetOwned(*scene.cards, draws[1], 1);
  scene.OpenPack(seed);

  const std::vector<bool> expected{true, false, false};
  ASSERT_EQ(scene.gacha->drawnCards().size(), 3u);
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(fmt::format("card {}", j));
    const game::PackCard& card = scene.gacha->drawnCards()[static_cast<std::size_t>(j)];
    EXPECT_EQ(card.girl, draws[static_cast<std::size_t>(j)].girl);
    EXPECT_EQ(card.isNew, expected[static_cast<std::size_t>(j)]);
    PackCardLook* look = scene.LookOf(j);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->newBadge->activeSelf(), expected[static_cast<std::size_t>(j)]);
  }
  // Both copies are credited all the same.
  const int cell = draws[0].card.combinedLevel();
  EXPECT_TRUE(game::Collection_AngelDevil::CellOwned(*scene.cards, draws[0].girl, cell));

  scene.RevealAll();
  game::PackSummary* summary = scene.gacha->summary.get();
  for (int j = 0; j < 3; ++j)
    EXPECT_EQ(summary->places[static_cast<std::size_t>(j)].newBadge->activeSelf(), expected[static_cast<std::size_t>(j)])
        << "summary card " << j;
}

TEST(PackReveal, TheShimmerGrowsWithTheCardsLevel) {
  PackScene scene(4);
  const std::uint64_t seed = SeedWhere(scene.girls(), [](const std::vector<Draw>& d) {
    return d[0].card.level == 0 && d[1].card.level == 1 && d[2].card.level == 2;
  });
  scene.OpenPack(seed);
  struct Look {
    float glowWidth = 0, glowAlpha = 0;
    int sparkles = 0;
  };
  std::vector<Look> looks;
  // Compared at the same moment of each pulse: right as the pack is drawn.
  for (int j = 0; j < 3; ++j) {
    PackCardLook* look = scene.LookOf(j);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->level(), j);
    Look l;
    l.glowWidth = look->glow->transform().localScale().x;
    l.glowAlpha = look->glow->GetComponent<engine::MeshRenderer>()->material()->color.a;
    for (const auto& s : look->sparkles) l.sparkles += s->activeSelf() ? 1 : 0;
    looks.push_back(l);
  }
  for (int j = 1; j < 3; ++j) {
    SCOPED_TRACE(fmt::format("level {} against {}", j, j - 1));
    EXPECT_GT(looks[j].glowWidth, looks[j - 1].glowWidth);
    EXPECT_GT(looks[j].glowAlpha, looks[j - 1].glowAlpha);
    EXPECT_GT(looks[j].sparkles, looks[j - 1].sparkles);
  }
  EXPECT_EQ(looks[0].sparkles, 0) << "a basic card only glows";
}

TEST(PackReveal, TheSummaryShowsTheThreeCardsAndItsButtonLeadsOnAsTheThirdCardDid) {
  struct Case {
    const char* name;
    bool fromCardPackButton;
  };
  for (const Case& c : {Case{"stage-end pack", false}, Case{"card-pack button", true}}) {
    SCOPED_TRACE(c.name);
    PackScene scene(4);
    if (c.fromCardPackButton) {
      scene.ui->CardPackButtonPannel->SetActive(true);
      scene.w.StepFrames(2);
    } else {
      scene.OpenPack(7);
    }
    const std::vector<game::PackCard> drawn = scene.gacha->drawnCards();
    ASSERT_EQ(drawn.size(), 3u);
    const auto stored = [&] {
      std::vector<std::vector<game::CardDB>> lists;
      for (auto key : {keys::kCardDB, keys::kCardDBsAngel, keys::kCardDBsDevil})
        lists.push_back(scene.store->Load<std::vector<game::CardDB>>(key).value());
      return lists;
    };
    const auto afterDraw = stored();

    scene.RevealAll();
    game::PackSummary* summary = scene.gacha->summary.get();
    ASSERT_NE(summary, nullptr);
    const engine::Ref<engine::GameObject> summaryObject = &summary->gameObject();
    ASSERT_TRUE(summaryObject->activeInHierarchy()) << "the summary follows the last reveal";
    EXPECT_EQ(scene.gacha->currentPack(), nullptr);
    EXPECT_FALSE(scene.ui->RewardPanel->activeSelf());
    for (std::size_t j = 0; j < 3; ++j) {
      SCOPED_TRACE(fmt::format("card {}", j));
      const game::PackSummary::Place& place = summary->places[j];
      EXPECT_EQ(place.picture->texture, drawn[j].card.picture);
      ASSERT_NE(drawn[j].card.picture, nullptr);
      EXPECT_EQ(place.caption->text(), game::PackSummary::CaptionFor(drawn[j].card));
    }
    // The summary waits for its button; a claim tap meanwhile changes nothing.
    scene.w.StepSeconds(3);
    scene.gacha->ClickClaim();
    EXPECT_TRUE(summaryObject->activeInHierarchy());
    EXPECT_EQ(scene.gacha->claims(), 0);
    EXPECT_EQ(scene.w->sceneManager.GetActiveScene().name, "GameScene");
    EXPECT_EQ(stored(), afterDraw) << "the summary saves nothing";

    const engine::Scene before = scene.w->sceneManager.GetActiveScene();
    scene.Tap("SummaryDone");
    // Closed, or gone with its scene.
    EXPECT_TRUE(!summaryObject.get() || !summaryObject->activeInHierarchy());
    if (c.fromCardPackButton) {
      // The stage is played again.
      EXPECT_TRUE(scene.w.StepUntil([&] { return !(scene.w->sceneManager.GetActiveScene() == before); }, 60 * 10));
      EXPECT_EQ(scene.w->sceneManager.GetActiveScene().name, "GameScene");
      EXPECT_EQ(scene.store->Load<int>(keys::kStageNum).value(), 4);
    } else {
      // The second-pack offer, whose decline ends the stage.
      ASSERT_TRUE(scene.ui->RewardPanel->activeSelf());
      EXPECT_EQ(scene.gacha->offersShown(), 1);
      engine::GameObject* decline = scene.ui->RewardPanel->GetComponent<game::Nothanks>()->NothanksBtn.get();
      ASSERT_TRUE(scene.w.StepUntil([&] { return decline->activeInHierarchy(); }, 60 * 3));
      scene.Tap("PackNoThanks");
      EXPECT_EQ(scene.store->Load<int>(keys::kStageNum).value(), 5);
      EXPECT_EQ(scene.store->Load<bool>(keys::kIsCardPackOpened).value(), false);
    }
  }
}

}  // namespace
