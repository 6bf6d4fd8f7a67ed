/*
 * Builds a running game world around the collection screens, so that tests can press real buttons
 * and read back what was drawn or saved. The constructor fills the save and attaches the services
 * before it registers and loads the scene, so the scene callback always runs with both in place.
 * BuildGameScene fills the card manager first, because the screen builder receives it, and then
 * points the rig's raw pointers at the new objects. After that, Step drives the world and the ad
 * network in lockstep, while the other helpers read the store and the widgets.
 */
#include "tests/game/cards/collection_rig.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_utility.h"
#include "game/cards/save_keys.h"
#include "game/content/ad_panels.h"
#include "game/content/collection_screens.h"
#include "game/shell/ad_mob.h"
#include "game/shell/game_services.h"
#include "game/stage/ui_manager.h"
#include "tests/support/rig_services.h"

namespace collection_testing {

using namespace engine;
using namespace game;
namespace keys = game::save_keys;

// A missing texture gives a fixed text instead of a null access, so a failed comparison shows
// "(none)" in its message.
std::string NameOf(const TexturePtr& texture) { return texture ? texture->name() : "(none)"; }
std::string NameOf(const SpritePtr& sprite) { return sprite ? NameOf(sprite->texture) : "(none)"; }

Records NoneOwned(int girls, int lines) {
  Records r;
  for (int g = 0; g < girls; ++g) {
    r.basic.push_back({0, 0, 0, 0});
    r.angel.push_back({0, 0, 0, 0, 0});
    r.devil.push_back({0, 0, 0, 0, 0});
  }
  for (int i = 0; i < lines; ++i) r.special.push_back({0, 0, 0, 0});
  return r;
}

namespace {

TexturePtr Picture(const std::string& list, int line, int level) {
  return std::make_shared<Texture2D>(1, 1, fmt::format("{}/{}/{}", list, line, level));
}

std::shared_ptr<CardData> Family(const std::string& name, int girls, int pictures) {
  auto data = std::make_shared<CardData>();
  for (int g = 0; g < girls; ++g) {
    GirlTextures t;
    for (int p = 0; p < pictures; ++p) t.levelCardTexs.push_back(Picture(name, g, p));
    data->textures.push_back(std::move(t));
    data->cardDBs.push_back({0, {1, 2, 3, 4}, {0, 0, 0, 0}});
  }
  return data;
}

}  // namespace

CollectionRig::CollectionRig(CollectionOptions options) {
  // The callback slot is static and outlives a rig. Clearing it keeps a callback left by an
  // earlier test from running against this world.
  ADMob::OnRewardAdComplete = ADCompleteDelegate();
  store = rig_services::OpenSave(dir / "save.db");
  store->Save(keys::kStageNum, options.stage);
  // A replay of 0 leaves the key absent, which is a different state from a saved 0.
  if (options.replay != 0) store->Save(keys::kTmpStageNum, options.replay);

  GameServices& services = GameServices::Attach(world());
  services.set_save(store);
  if (options.withAds) {
    platform::AdNetworkOptions adOptions;
    adOptions.knobs.fillRate = options.adsFill;
    adOptions.knobs.viewer = options.viewer;
    network = rig_services::AttachSyncAds(world(), services, adOptions);
    rig_services::AddPersistentAdMob(world());
  }
  // The callback runs again at each load, after the constructor's options are gone, so it keeps
  // its own copy and each rebuild starts from the same counts.
  const Records records = options.records;
  world().sceneManager.Register(
      {GameManager::kGameSceneName, 1, [this, records](World& world) { BuildGameScene(world, records); }, nullptr});
  world().sceneManager.Register(
      {GameManager::kTradeSceneName, 2, [](World& world) { world.CreateGameObject("Table"); }, nullptr});
  world().sceneManager.LoadScene(GameManager::kGameSceneName);
  Step(2);
}

void CollectionRig::BuildGameScene(World& world, const Records& r) {
  ++builds;
  World::BuildScope scope(world);
  // The basic list sets the number of girls. Angel and devil rows are indexed with the same g, so
  // they need at least as many rows; the special lines are counted separately.
  const int girlCount = static_cast<int>(r.basic.size());
  cards = world.CreateGameObject("Cards")->AddComponent<CardManager>();
  cards->basicData = Family("basic", girlCount, 1);
  // Side families have four pictures for five levels: the girl pages draw level 1 with picture 0
  // and level 4 with picture 3.
  cards->angelData = Family("angel", girlCount, 4);
  cards->devilData = Family("devil", girlCount, 4);
  for (int g = 0; g < girlCount; ++g) {
    const auto gi = static_cast<std::size_t>(g);
    cards->cardDBs.push_back({0, {1, 2, 3, 5}, r.basic[gi]});
    cards->cardDBs_Angel.push_back({0, {1, 2, 4, 6, 30}, r.angel[gi]});
    cards->cardDBs_Devil.push_back({0, {1, 3, 4, 7, 30}, r.devil[gi]});
    GirlTextures line;
    // The "line" prefix differs from the family names, so a picture's name reveals which list a
    // screen drew from.
    for (int k = 0; k < 4; ++k) line.levelCardTexs.push_back(Picture("line", g, k));
    cards->girlTextures.push_back(std::move(line));
  }
  for (std::size_t i = 0; i < r.special.size(); ++i) {
    cards->opponentCardDBs.push_back({{3, 5, 7, 10}, r.special[i]});
    SpecialGirlTextures line;
    for (int k = 0; k < 4; ++k) line.levelCardTexs.push_back(Picture("special", static_cast<int>(i), k));
    cards->specialGirlTextures.push_back(std::move(line));
  }
  for (int k = 0; k < 5; ++k) cards->frameTexture.push_back(Picture("frame", 0, k));

  gm = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
  gm->cardManager = cards;
  auto* ui = world.CreateGameObject("UIManager")->AddComponent<UIManager>();
  GameObject* canvas = ui::CreateCanvas(world, "Canvas");
  ui->canvas = canvas;

  nav = content::BuildCollectionScreens(world, *cards);
  // These indices depend on the order in which the builder fills the screens, so a change there
  // must be matched here.
  girls = nav->screens[0]->GetComponent<Collection_AngelDevil>();
  grid = nav->screens[1]->GetComponent<CollectionTest>();
  album = nav->screens[2]->GetComponent<Collection>();
  epic = nav->screens[3]->GetComponent<ShowThree>();
  detail = nav->detail->GetComponent<ShowThree>();
  fullView = nav->fullView.get();
  fullPicture = detail->img.get();
}

void CollectionRig::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    w.StepFrame();
    // The network has its own clock. It moves by one frame's time after each world frame, so ad
    // events keep pace with the game.
    if (network) network->AdvanceTime(w.frameTime());
  }
}

bool CollectionRig::WaitForRewardedAd() {
  return StepUntil([] { return ADMob::Instance() && ADMob::Instance()->IsRewardedAdLoaded(); });
}

std::vector<CardDB> CollectionRig::Stored(std::string_view key) {
  auto loaded = store->Load<std::vector<CardDB>>(key);
  EXPECT_TRUE(loaded.ok()) << key << ": " << loaded.error();
  // A failed load marks the test as failed but lets it continue with an empty list; ASSERT cannot
  // be used in a function that returns a value.
  return loaded ? loaded.value() : std::vector<CardDB>{};
}

std::vector<OpponentCardDB> CollectionRig::StoredSpecial() {
  auto loaded = store->Load<std::vector<OpponentCardDB>>(keys::kOpponentCardDB);
  EXPECT_TRUE(loaded.ok()) << loaded.error();
  return loaded ? loaded.value() : std::vector<OpponentCardDB>{};
}

void CollectionRig::Press(GameObject* go) {
  // A failed ASSERT returns from Press only, so the calling test still runs its next lines.
  ASSERT_NE(go, nullptr);
  auto* button = go->GetComponent<Button>();
  ASSERT_NE(button, nullptr) << go->name();
  button->Press();
}

std::string CollectionRig::Shown(const Text* label) {
  if (!label) return "(none)";
  // A label also counts as hidden when a parent is inactive, for instance when its whole screen is
  // closed.
  return label->gameObject().activeInHierarchy() ? label->text() : "(hidden)";
}

std::string CollectionRig::Note() {
  GameObject* box = world().Find("UnlockNote");
  if (!box || !box->activeInHierarchy()) return "";
  auto* label = box->GetComponentInChildren<Text>();
  return label ? label->text() : "";
}

}  // namespace collection_testing
