/*
 * Builds a game world for testing how cards are won, from the end-of-run panels to opening a card
 * pack. The constructor prepares the save and services, then loads a scene whose callback creates
 * everything anew through BuildGameScene. There the panels are made in dependency order: the
 * offer, the pack screen, the progress panel and the bonus come before the ending panels that
 * point to them. Tests then move time with the Step functions, wait on the shared ad callback slot
 * and read the results from the store or from the pointers in s.
 */
#include "tests/game/cards/reward_rig.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_utility.h"
#include "game/cards/save_keys.h"
#include "game/content/ad_panels.h"
#include "game/shell/game_services.h"
#include "tests/support/rig_services.h"

namespace reward_testing {

using namespace engine;
using namespace game;
namespace keys = game::save_keys;

// Textures are named through this function too, so a test can build the expected name from the
// same parts: angel, 2, 1 gives "angel/2/1".
std::string PictureName(const std::string& family, int girl, int picture) {
  return fmt::format("{}/{}/{}", family, girl, picture);
}

std::string NameOf(const TexturePtr& texture) { return texture ? texture->name() : "(none)"; }

namespace {

std::shared_ptr<CardData> Family(const std::string& family, int pictures) {
  auto data = std::make_shared<CardData>();
  for (int g = 0; g < kGirls; ++g) {
    GirlTextures t;
    for (int p = 0; p < pictures; ++p) t.levelCardTexs.push_back(std::make_shared<Texture2D>(1, 1, PictureName(family, g, p)));
    data->textures.push_back(std::move(t));
  }
  return data;
}

// Callers add their components and children while the object is inactive, so none of these panels
// is on screen until something activates it.
GameObject* Hidden(World& world, const char* name, Transform* parent = nullptr) {
  GameObject* go = world.CreateGameObject(name, parent);
  go->SetActive(false);
  return go;
}

RawImage* CardImage(World& world, const char* name, Transform* parent) {
  return ui::CreateUIObject(world, name, parent)->AddComponent<RawImage>();
}

// The pack model: animator on the root, card slots under child 3; slots 2, 3 and 4 hold a card
// (child 0) and its frame (child 6).
PrefabPtr CardPackTemplate() {
  return MakePrefab("CardPack", [](World& world, Transform* parent) {
    GameObject* root = world.CreateGameObject("CardPack", parent);
    auto controller = std::make_shared<AnimatorController>("CardPack");
    // Parameters are looked up by name, so these must match the ones the pack code sets. The only
    // state is Idle and there are no transitions: flags can be set and read back without any
    // animation running.
    controller->AddBool("Open").AddBool("Appear2").AddBool("Appear3").AddState("Idle");
    root->AddComponent<Animator>()->set_controller(controller);
    // These three take child places 0 to 2, which puts Slots at child 3.
    for (int i = 0; i < 3; ++i) world.CreateGameObject("Part", &root->transform());
    GameObject* slots = world.CreateGameObject("Slots", &root->transform());
    for (int i = 0; i < 5; ++i) {
      GameObject* slot = world.CreateGameObject(fmt::format("Slot{}", i), &slots->transform());
      if (i < 2) continue;
      GameObject* card = world.CreateGameObject("Card", &slot->transform());
      // Each card gets a material of its own, so putting a picture on one does not change the
      // others.
      card->AddComponent<MeshRenderer>()->set_sharedMaterial(std::make_shared<Material>("PackCard"));
      // Five fillers occupy places 1 to 5 between the card at 0 and the frame at 6; adding or
      // removing one would move the frame.
      for (int d = 1; d < 6; ++d) world.CreateGameObject("Deco", &slot->transform());
      world.CreateGameObject("Frame", &slot->transform());
    }
    return root;
  });
}

}  // namespace

RewardRig::RewardRig(RewardOptions options) {
  // The slot is static, so a callback left by an earlier test must be dropped before this world
  // starts.
  ADMob::OnRewardAdComplete = ADCompleteDelegate();
  store = rig_services::OpenSave(dir / "save.db");
  store->Save(keys::kStageNum, options.stage);
  if (options.replay != 0) store->Save(keys::kTmpStageNum, options.replay);
  // The percentage is optional, so a test can save an explicit 0 or leave the key absent. Replay
  // has no such choice: 0 means absent.
  if (options.percentage) store->Save(keys::kPercentage, *options.percentage);

  GameServices& services = GameServices::Attach(world());
  services.set_save(store);
  if (options.withAds) network = rig_services::AttachSyncAds(world(), services);
  // Copied out because the scene callback outlives the constructor's options and runs again on
  // later loads.
  const bool withAds = options.withAds;
  world().sceneManager.Register({GameManager::kGameSceneName, 1,
                                 [this, withAds](World& world) {
                                   BuildGameScene(world);
                                   // Each load creates an ad manager along with the scene, once
                                   // the cards and panels exist.
                                   if (withAds) world.CreateGameObject("ADMob")->AddComponent<ADMob>();
                                 },
                                 nullptr});
  world().sceneManager.Register(
      {GameManager::kTradeSceneName, 2, [](World& world) { world.CreateGameObject("Table"); }, nullptr});
  world().sceneManager.LoadScene(GameManager::kGameSceneName);
  Step(2);
}

void RewardRig::BuildGameScene(World& world) {
  ++builds;
  // Drops the pointers into the previous scene first, so none of them can survive a reload and
  // name a destroyed object.
  s = {};
  // Lives until the function returns, so it covers the wiring between the panels as well as their
  // creation.
  World::BuildScope scope(world);

  s.cards = world.CreateGameObject("Cards")->AddComponent<CardManager>();
  s.cards->basicData = Family("basic", 1);
  s.cards->angelData = Family("angel", 4);
  s.cards->devilData = Family("devil", 4);
  // Every count starts at zero, so a gain is easy to spot. There is one special line per girl
  // here, which keeps all the lists the same length.
  for (int g = 0; g < kGirls; ++g) {
    s.cards->cardDBs.push_back({0, {1, 2, 3, 5}, {0, 0, 0, 0}});
    s.cards->cardDBs_Angel.push_back({0, {1, 2, 4, 6, 30}, {0, 0, 0, 0, 0}});
    s.cards->cardDBs_Devil.push_back({0, {1, 3, 4, 7, 30}, {0, 0, 0, 0, 0}});
    s.cards->opponentCardDBs.push_back({{3, 5, 7, 10}, {0, 0, 0, 0}});
    // Reuses the basic family's entry, so each line has a single picture, index 0, and its name
    // starts with "basic".
    s.cards->girlTextures.push_back(s.cards->basicData->textures[static_cast<std::size_t>(g)]);
  }

  s.gm = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
  s.gm->cardManager = s.cards;

  GameObject* character = world.CreateGameObject("Character");
  s.player = character->AddComponent<Player>();
  s.player->sideExp = {10, 20, 30, 40, 50};

  GameObject* camera = world.CreateGameObject("Main Camera");
  camera->set_tag("MainCamera");
  // This pose differs from the pack camera's at (1, 4, -2), so a test can tell which of the two
  // the camera is at.
  camera->transform().set_position({0, 5, -10});
  s.camera = camera->AddComponent<Camera>();
  s.camera->fieldOfView = 40;

  s.ui = world.CreateGameObject("UIManager")->AddComponent<UIManager>();
  s.canvas = world.CreateGameObject("Canvas");
  s.ui->canvas = s.canvas;

  // The card-pack screen and its second-pack offer.
  GameObject* offer = Hidden(world, "RewardPanel");
  s.offerDecline = world.CreateGameObject("NoThanks", &offer->transform());
  s.offer = offer->AddComponent<Nothanks>();
  s.offer->NothanksBtn = s.offerDecline;
  s.ui->RewardPanel = offer;

  GameObject* gachaCanvas = Hidden(world, "GachaCanvas");
  // The spawn point and the camera point are root objects, not children of the hidden canvas, so
  // they stay active while it is closed. Their uneven positions and angles make a mixed-up axis
  // visible.
  s.packSpawn = world.CreateGameObject("PackSpawn");
  s.packSpawn->transform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
  s.camPos = world.CreateGameObject("PackCamera");
  s.camPos->transform().SetPositionAndRotation({1, 4, -2}, Quaternion::Euler(20, 0, 0));
  s.openBtn = Hidden(world, "OpenButton", &gachaCanvas->transform());
  s.claimBtn = Hidden(world, "ClaimButton", &gachaCanvas->transform());
  s.gacha = gachaCanvas->AddComponent<GachaScript>();
  s.gacha->CardPack = CardPackTemplate();
  s.gacha->CardPackSpawnPos = s.packSpawn;
  s.gacha->openBtn = s.openBtn;
  s.gacha->claimBtn = s.claimBtn;
  s.gacha->RewardPanel = offer;
  s.gacha->CamPos = s.camPos;
  s.ui->GachaCanvas = gachaCanvas;

  // The card-pack progress panel.
  GameObject* progress = Hidden(world, "CardPackPanel");
  s.progressBar = ui::CreateUIObject(world, "Progress", &progress->transform())->AddComponent<Image>();
  s.progressText = ui::CreateUIObject(world, "Percentage", &progress->transform())->AddComponent<Text>();
  s.nextBtn = world.CreateGameObject("NextButton", &progress->transform());
  s.progress = progress->AddComponent<CardPackPanel>();
  // The panel takes the bar as a game object but the percentage as a text component, so the bar's
  // object is passed here.
  s.progress->ProgressImage = &s.progressBar->gameObject();
  s.progress->NextBtn = s.nextBtn;
  s.progress->GatchaCanvas = gachaCanvas;
  s.progress->percentagetxt = s.progressText;
  s.ui->cardPackPanel = progress;

  // The other-side bonus: variant 0 for stage 0, variant 1 for later stages.
  GameObject* bonus = Hidden(world, "OtherSideBonus");
  for (int v = 0; v < 2; ++v) {
    GameObject* variant = Hidden(world, v == 0 ? "Tutorial" : "WithAd", &bonus->transform());
    // Title and Button are created first so that the card becomes child 2 of each variant.
    world.CreateGameObject("Title", &variant->transform());
    world.CreateGameObject("Button", &variant->transform());
    s.bonusCard[v] = CardImage(world, "Card", &variant->transform());
  }
  s.bonusDecline = world.CreateGameObject("NoThanks", &bonus->transform());
  s.bonus = bonus->AddComponent<OtherSideBonus>();
  s.bonus->noThanksBtn = s.bonusDecline;

  // The completed-run and failed-run panels.
  GameObject* complete = Hidden(world, "EndingUI");
  s.completeCard = CardImage(world, "RewardImg", &complete->transform());
  s.complete = complete->AddComponent<EndingUI>();
  // One class serves both endings and this flag tells them apart. The completed panel leads on to
  // the progress and bonus panels; the failed one below gets neither, but has its own decline
  // button.
  s.complete->isComplete = true;
  s.complete->rewardImg = &s.completeCard->gameObject();
  s.complete->frameImg = world.CreateGameObject("FrameImg", &complete->transform());
  s.complete->cardpackPanel = progress;
  s.complete->otherSidePanel = bonus;
  s.ui->EndingUI = complete;

  GameObject* failed = Hidden(world, "EndingUITwo");
  s.failedCard = CardImage(world, "RewardImg", &failed->transform());
  s.failedDecline = world.CreateGameObject("NoThanks", &failed->transform());
  s.failed = failed->AddComponent<EndingUI>();
  s.failed->isComplete = false;
  s.failed->rewardImg = &s.failedCard->gameObject();
  s.failed->noThanksBtn = s.failedDecline;
  s.ui->EndingUITwo = failed;

  GameObject* buttonPanel = Hidden(world, "CardPackButtonPannel");
  s.buttonPanel = buttonPanel->AddComponent<CardPackButtonPanel>();
  s.buttonPanel->GatchaCanvas = gachaCanvas;
  s.ui->CardPackButtonPannel = buttonPanel;
}

void RewardRig::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    w.StepFrame();
    // The network follows the world's frame time; if only the world moved, a pending ad would make
    // no progress.
    if (network) network->AdvanceTime(w.frameTime());
  }
}

// Rounds up so that at least the asked time passes. The small subtraction absorbs division error:
// a quotient of 3.0000000000000004 gives 3 frames and not 4, while 3.2 still gives 4. Zero seconds
// run no frames.
void RewardRig::StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / w.frameTime() - 1e-9))); }

bool RewardRig::WaitForRewardedAd() {
  // The null check lets this be polled in a scene without an ad manager, where the answer stays
  // false.
  return StepUntil([] { return ADMob::Instance() && ADMob::Instance()->IsRewardedAdLoaded(); });
}

bool RewardRig::WatchRewardedAd() {
  // The synchronous viewer watches to the end; a frame after the reward the manager takes the
  // callback out of its slot and runs it.
  return StepUntil([] { return !ADMob::OnRewardAdComplete; }, 600);
}

std::vector<CardDB> RewardRig::Stored(std::string_view key) {
  auto loaded = store->Load<std::vector<CardDB>>(key);
  // Reports the key and the error but does not stop the test, which goes on with an empty list.
  EXPECT_TRUE(loaded.ok()) << key << ": " << loaded.error();
  return loaded ? loaded.value() : std::vector<CardDB>{};
}

// Writes the player's fields directly, without playing a run. The chosen and the current side are
// separate arguments, so a test can make them differ; the side always counts as selected.
void RewardRig::SetCharacter(bool chosen, bool current, int level) {
  s.player->isSideSelected = true;
  s.player->choicedSide = chosen;
  s.player->currentSide = current;
  s.player->sideLevel = level;
}

}  // namespace reward_testing
