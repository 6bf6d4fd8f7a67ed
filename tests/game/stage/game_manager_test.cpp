// The game manager: start-up from an empty and a saved store, the stage flow of Continue, the
// girl picture number, the character's card picture, the sky per side and the track build.
#include "game/stage/game_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/render/mesh_renderer.h"
#include "game/cards/card_manager.h"
#include "game/cards/save_keys.h"
#include "game/content/card_content.h"
#include "game/content/card_data_loader.h"
#include "game/shell/game_services.h"
#include "game/stage/player.h"
#include "platform/save/save_store.h"
#include "tests/game/running/running_rig.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace {

using game::CardManager;
using game::GameManager;
using game::Player;
namespace keys = game::save_keys;

// The real cards, painted once for the whole test program.
const game::CardContent& Cards() {
  // The lambda runs on the first call alone. Later calls return the same prepared content, so the
  // fixtures share one set of cards and apply it to their own card managers.
  static const game::CardContent content = [] {
    auto loaded = game::CardDataLoader::Load(game::CardDataLoader::DefaultFile());
    EXPECT_TRUE(loaded.data) << loaded.error;
    return game::CardContent::Prepare(*loaded.data);
  }();
  return content;
}

// Scenes are registered in the constructor but not loaded, so a test can first write save keys or
// set designStage_ and then call LoadGameScene to see how the manager starts from them.
class GameManagerTest : public ::testing::Test {
 protected:
  GameManagerTest() {
    auto opened = platform::SaveStore::Open(dir_ / "save.db");
    EXPECT_TRUE(opened.store.has_value()) << opened.error;
    store_ = std::make_shared<platform::SaveStore>(std::move(*opened.store));
    // The services and the fixture share one store. Keys a test saves before the load are what the
    // manager reads, and Saved sees what the manager wrote.
    game::GameServices::Attach(world_.world()).set_save(store_);
    // The game scene: a card manager, the track with its factory, and the game manager.
    world_->sceneManager.Register({"GameScene", 1, [this](engine::World& w) { BuildGameScene(w); }, nullptr});
    // Continue may load this scene, so it has to be registered. One object is enough because the
    // tests look at the scene's name alone.
    world_->sceneManager.Register({"TradeScene", 2, [](engine::World& w) { w.CreateGameObject("Table"); }, nullptr});
  }

  // Runs again at each load of GameScene and overwrites cards_, rig_ and gm_, so after a reload
  // they point at the newest scene's objects. The references between the objects are wired before
  // the build scope closes.
  void BuildGameScene(engine::World& w) {
    engine::World::BuildScope scope(w);
    cards_ = w.CreateGameObject("Cards")->AddComponent<CardManager>();
    Cards().ApplyTo(*cards_);
    rig_ = testing_support::RunningRig::Build(w, testing_support::SingleRoute({game::RouteData::PieceShape::Straight}));
    gm_ = w.CreateGameObject("GameManager")->AddComponent<GameManager>();
    gm_->cardManager = cards_;
    gm_->trackFactory = rig_.factory;
    gm_->skyBoxes = {sky_angel_, sky_devil_};
    // The designed stage counts only while the store holds no stage: with 6 saved and a replay of
    // 2 pending, the manager starts on 2 whatever stands here.
    gm_->StageNum = designStage_;
  }

  GameManager* LoadGameScene() {
    world_->sceneManager.LoadScene("GameScene");
    world_.StepFrames(2);
    return GameManager::Instance();
  }

  // A missing key gives nullopt, which equals no value. EXPECT_EQ(Saved<int>(key), 0) therefore
  // fails for a key that was not written as well as for a wrong number.
  template <class T>
  std::optional<T> Saved(std::string_view key) {
    if (!store_->KeyExists(key)) return std::nullopt;
    auto v = store_->Load<T>(key);
    return v ? std::optional<T>(v.value()) : std::nullopt;
  }

  // Declared first because the constructor opens the store inside this directory. Members are
  // destroyed in reverse order, so the world goes before the fixture's hold on the store, and the
  // directory goes last.
  save_test::ScratchDir dir_;
  std::shared_ptr<platform::SaveStore> store_;
  testing_support::HeadlessWorld world_;
  testing_support::RunningRig rig_;
  CardManager* cards_ = nullptr;
  GameManager* gm_ = nullptr;
  int designStage_ = 0;
  engine::MaterialPtr sky_angel_ = std::make_shared<engine::Material>("AngelSky");
  engine::MaterialPtr sky_devil_ = std::make_shared<engine::Material>("DevilSky");
};

TEST_F(GameManagerTest, AFirstStartSavesTheDesignValuesAndBuildsTheStage) {
  designStage_ = 0;
  GameManager* gm = LoadGameScene();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(Saved<int>(keys::kStageNum), 0);
  EXPECT_EQ(Saved<int>(keys::kIsTradeUI), 0);
  EXPECT_TRUE(store_->KeyExists(keys::kCardDB));
  EXPECT_TRUE(store_->KeyExists(keys::kOpponentCardDB));
  // Without a pending replay the start leaves this key unwritten; the zero checked next is the
  // manager's field, not a saved value.
  EXPECT_FALSE(store_->KeyExists(keys::kTmpStageNum));
  EXPECT_EQ(gm->TmpStageNum, 0);
  // The track factory built the stage and the run stands Ready with a runner.
  EXPECT_EQ(rig_.manager->GameState(), game::RunningGameState::Ready);
  EXPECT_NE(rig_.CurrentRunner(world_.world()), nullptr);
  EXPECT_EQ(gm->GetSkyBoxMat(true), sky_angel_);
  EXPECT_EQ(gm->GetSkyBoxMat(false), sky_devil_);
}

// The player's own stage is 6 and the replay is stage 2. The replay must not count as progress:
// Continue keeps 6, where advancing would have saved 7, or 3 if it had counted from the replay.
TEST_F(GameManagerTest, APendingReplayIsPlayedAndContinueReturnsToTheOwnStage) {
  store_->Save(keys::kStageNum, 6);
  store_->Save(keys::kTmpStageNum, 2);
  store_->Save(keys::kIsTradeUI, 1);
  GameManager* gm = LoadGameScene();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->StageNum, 2);
  EXPECT_EQ(gm->isTradeUI, 1);

  gm->Continue();
  // Clearing the pending number is what lets the next load fall back to stage 6 instead of playing
  // stage 2 again.
  EXPECT_EQ(Saved<int>(keys::kTmpStageNum), 0);
  EXPECT_EQ(Saved<int>(keys::kStageNum), 6);
  EXPECT_EQ(Saved<bool>(keys::kIsCardPackOpened), false);
  world_.StepFrames(2);
  EXPECT_EQ(world_->sceneManager.GetActiveScene().name, "GameScene");
  // The reload built a new manager, so it is fetched again instead of using gm from the earlier
  // scene.
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameManager::Instance()->StageNum, 6);
}

TEST_F(GameManagerTest, ContinueAdvancesTheStageAndChoosesTheNextScene) {
  struct Case {
    int stage;
    int saved;
    const char* scene;
    const char* log;
  };
  // Finishing stage 0 saves 1 and leads to the trade scene; finishing stage 4 saves 5 and loads
  // the game scene again. Both rounds use the same world and store, so the second starts from the
  // trade scene.
  for (const Case c : {Case{0, 1, "TradeScene", "trade"}, Case{4, 5, "GameScene", "again"}}) {
    SCOPED_TRACE(c.stage);
    store_->Save(keys::kStageNum, c.stage);
    GameManager* gm = LoadGameScene();
    ASSERT_NE(gm, nullptr);
    // Emptied so that the search below finds what Continue logs and not a line from the load.
    world_.log().Clear();
    gm->Continue();
    EXPECT_EQ(Saved<int>(keys::kStageNum), c.saved);
    EXPECT_TRUE(world_.log().Contains(c.log));
    world_.StepFrames(2);
    EXPECT_EQ(world_->sceneManager.GetActiveScene().name, c.scene);
  }
}

TEST_F(GameManagerTest, TheGirlPictureNumberWrapsByTheTextureSets) {
  const int n = static_cast<int>(Cards().design.girls.size());
  // With two sets or fewer the first case could not hold: n = 2 makes stage 4, which wraps to 0
  // and not to 2. With n = 5, stage 7 gives 2, stage 4 stays 4 and stage 0 stays 0.
  ASSERT_GT(n, 2);
  for (const auto& [stage, expected] : {std::pair{n + 2, 2}, std::pair{n - 1, n - 1}, std::pair{0, 0}}) {
    store_->Save(keys::kStageNum, stage);
    GameManager* gm = LoadGameScene();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->imageNum, expected) << "stage " << stage;
  }
}

TEST_F(GameManagerTest, TheCharacterShowsThePictureOfItsSideAndLevel) {
  GameManager* gm = LoadGameScene();
  ASSERT_NE(gm, nullptr);
  // A character with the card picture element at child 0 of child 4 of child 1.
  engine::World& w = world_.world();
  Player* player;
  engine::GameObject* picture;
  {
    engine::World::BuildScope scope(w);
    engine::GameObject* character = w.CreateGameObject("Character");
    // Creation order fixes the child indices: the collider takes 0, which puts the body at 1.
    w.CreateGameObject("Collider", &character->transform());
    engine::GameObject* body = w.CreateGameObject("Body", &character->transform());
    engine::GameObject* frame = nullptr;
    // After the loop frame holds the last of the five parts, child 4 of the body.
    for (int i = 0; i < 5; ++i) frame = w.CreateGameObject("Part", &body->transform());
    picture = w.CreateGameObject("Picture", &frame->transform());
    picture->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::make_shared<engine::Material>("Card"));
    player = character->AddComponent<Player>();
  }
  world_.StepFrame();
  // The test sets no link itself; one frame is enough for the manager to hold the new character.
  ASSERT_EQ(gm->player.get(), player);
  auto shown = [&] { return picture->GetComponent<engine::MeshRenderer>()->material()->mainTexture; };
  const CardManager& cards = *cards_;
  EXPECT_EQ(shown(), cards.CollectionSearchSprite_AngelDevil(0, 0));

  player->sideLevel = 2;
  player->currentSide = false;
  world_.StepSeconds(0.05);
  // At level 2 the devil side shows picture 5 and the angel side picture 2, so the devil pictures
  // lie three further on. The first argument is 0 because stage 0 uses girl picture number 0.
  EXPECT_EQ(shown(), cards.CollectionSearchSprite_AngelDevil(0, 5));
  player->currentSide = true;
  world_.StepSeconds(0.05);
  EXPECT_EQ(shown(), cards.CollectionSearchSprite_AngelDevil(0, 2));
  // Above the top level without the actual image the picture stays.
  player->sideLevel = 4;
  world_.StepSeconds(0.05);
  EXPECT_EQ(shown(), cards.CollectionSearchSprite_AngelDevil(0, 2));
  // Level 4 is still set from the step above. The flag alone makes the difference between keeping
  // the old picture and showing the actual image, here the devil side's.
  gm->isActualImage = true;
  player->currentSide = false;
  world_.StepSeconds(0.05);
  EXPECT_EQ(shown(), cards.CollectionSearchSprite_ActualImg(0, false));
}

TEST_F(GameManagerTest, ASecondManagerRemovesItselfAndTheFirstStaysRegistered) {
  GameManager* gm = LoadGameScene();
  ASSERT_NE(gm, nullptr);
  engine::GameObject* second = world_->CreateGameObject("Second");
  second->AddComponent<GameManager>();
  // The second manager gets a frame to remove its whole object, not just the component, before the
  // lookup by name.
  world_.StepFrame();
  EXPECT_EQ(GameManager::Instance(), gm);
  EXPECT_EQ(world_->Find("Second"), nullptr);
}

}  // namespace
