/*
 * Builds the trading scene in a headless world and drives it frame by frame for the tests. The
 * constructor opens the save and attaches the services first, then registers the scenes, and loads
 * the trade scene last, whose card hook fills the card manager from the options. Waiting goes
 * through Step, which also moves the ad network's clock, so ads and animations share one time. The
 * log readers work from the line count that Mark remembers.
 */
#include "tests/game/trading/trade_rig.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "game/cards/card_data.h"
#include "game/cards/save_keys.h"
#include "game/content/ad_panels.h"
#include "game/content/trade_scene.h"
#include "game/shell/ad_mob.h"
#include "game/shell/game_services.h"
#include "game/stage/game_manager.h"
#include "tests/support/rig_services.h"

namespace trade_testing {

using namespace engine;
using namespace game;

namespace {

// Names each 1x1 texture after its family, girl and picture, so a test can tell from the name
// alone which picture an object shows.
std::shared_ptr<CardData> Family(const std::string& family, int girls, int pictures) {
  auto data = std::make_shared<CardData>();
  for (int g = 0; g < girls; ++g) {
    GirlTextures t;
    for (int p = 0; p < pictures; ++p)
      t.levelCardTexs.push_back(std::make_shared<Texture2D>(1, 1, fmt::format("{}/{}/{}", family, g, p)));
    data->textures.push_back(std::move(t));
  }
  return data;
}

// Pads with zeros to five entries, so {0, 1} becomes {0, 1, 0, 0, 0} and a girl without a row gets
// all zeros. Entries after the fifth are dropped.
std::vector<int> AmountsOf(const std::vector<std::vector<int>>& table, int girl) {
  std::vector<int> a(5, 0);
  if (girl < static_cast<int>(table.size()))
    for (std::size_t k = 0; k < a.size() && k < table[static_cast<std::size_t>(girl)].size(); ++k)
      a[k] = table[static_cast<std::size_t>(girl)][k];
  return a;
}

}  // namespace

std::string NameOf(const TexturePtr& texture) { return texture ? texture->name() : "(none)"; }

// Looks at direct children only, in child order.
std::vector<GameObject*> CardsOn(GameObject& table) {
  std::vector<GameObject*> cards;
  for (int i = 0; i < table.transform().childCount(); ++i) {
    GameObject& child = table.transform().GetChild(i)->gameObject();
    if (child.GetComponent<Rigidbody>()) cards.push_back(&child);
  }
  return cards;
}

TradeRig::TradeRig(TradeOptions o) : w(o.seed), options(std::move(o)) {
  // The delegate is static and outlives a rig, so handlers left by an earlier test are dropped
  // before this one starts.
  ADMob::OnRewardAdComplete = ADCompleteDelegate();
  store = rig_services::OpenSave(options.savePath.empty() ? dir / "save.db" : options.savePath);
  // Has to be in the store before the scene loads, since the load happens further down in this
  // constructor.
  if (options.stage) store->Save(save_keys::kStageNum, *options.stage);
  GameServices& services = GameServices::Attach(world());
  services.set_save(store);
  if (options.withAds) {
    network = rig_services::AttachSyncAds(world(), services);
    rig_services::AddPersistentAdMob(world());
  }
  content::TradeSceneAssets assets;
  // The hook is stored with the scene and runs when it is built, so it holds its own copy of the
  // options instead of a reference into the rig.
  const TradeOptions opts = options;
  assets.applyCards = [opts](CardManager& cards) {
    cards.basicData = Family("basic", opts.girls, 4);
    cards.angelData = Family("angel", opts.girls, 5);
    cards.devilData = Family("devil", opts.girls, 5);
    for (int g = 0; g < opts.girls; ++g) {
      cards.cardDBs.push_back({0, {1, 2, 3, 5}, {0, 0, 0, 0}});
      cards.cardDBs_Angel.push_back({0, kAngelPower, AmountsOf(opts.angelAmounts, g)});
      cards.cardDBs_Devil.push_back({0, kDevilPower, AmountsOf(opts.devilAmounts, g)});
      cards.girlTextures.push_back(cards.basicData->textures[static_cast<std::size_t>(g)]);
    }
    for (int line = 0; line < 3; ++line) {
      // Only the top cost differs between lines, 10, 11 or 12, which lets a test work out the line
      // from the cost.
      cards.opponentCardDBs.push_back({{3, 5, 7, 10 + line}, {0, 0, 0, 0}});
      SpecialGirlTextures pictures;
      for (int p = 0; p < 4; ++p)
        pictures.levelCardTexs.push_back(std::make_shared<Texture2D>(1, 1, fmt::format("special/{}/{}", line, p)));
      cards.specialGirlTextures.push_back(std::move(pictures));
    }
  };
  world().sceneManager.Register({GameManager::kTradeSceneName, 2,
                                 [assets](World& world) { content::BuildTradeScene(world, assets); }, nullptr});
  world().sceneManager.Register(
      {GameManager::kGameSceneName, 1, [](World& world) { world.CreateGameObject("RunScene"); }, nullptr});
  if (options.load) {
    world().sceneManager.LoadScene(GameManager::kTradeSceneName);
    Step();
  }
}

void TradeRig::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    w.StepFrame();
    // Advances by the same frame time as the world, after the frame; without ads there is no
    // network to move.
    if (network) network->AdvanceTime(w.frameTime());
  }
}

// Rounds up to whole frames. The small subtraction keeps a quotient such as 15.0000000001 from
// costing a sixteenth frame.
void TradeRig::StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / w.frameTime() - 1e-9))); }

void TradeRig::FinishOpeningTurn() {
  // A timeout fails the test but returns only from this helper, so the caller's next lines still
  // run.
  ASSERT_TRUE(StepUntil([this] { return !tm().isPlayingAnim; })) << "the opening turn never handed back";
}

void TradeRig::PlayTurn() {
  tm().StartEnemyTurn();
  StepUntil([this] { return !tm().isPlayingAnim || tm().tradeEnded(); });
}

void TradeRig::Mark() { mark_ = w.log().Lines().size(); }

std::vector<std::string> TradeRig::LinesSinceMark() const {
  std::vector<std::string> lines = w.log().Lines();
  // The offset is capped at the number of lines, so a log shorter than the mark gives an empty
  // list.
  return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(mark_, lines.size())), lines.end()};
}

bool TradeRig::Logged(std::string_view line) const {
  // The whole line has to match; a part of it does not count.
  for (const std::string& l : LinesSinceMark())
    if (l == line) return true;
  return false;
}

void TradeRig::Press(std::string_view name) {
  GameObject* go = world().Find(name);
  ASSERT_NE(go, nullptr) << name;
  auto* button = go->GetComponent<Button>();
  ASSERT_NE(button, nullptr) << name;
  // Invokes the handler directly with no pointer event, so nothing lying over the button can block
  // it.
  button->onClick.Invoke();
}

std::vector<std::pair<std::string, std::string>> TradeRig::SaveSnapshot() {
  std::vector<std::pair<std::string, std::string>> all;
  for (const platform::KeyInfo& k : store->Keys()) {
    auto raw = store->LoadRawText(k.key);
    // A value that cannot be read becomes "?", so its key still takes part in comparisons.
    all.emplace_back(k.key, raw ? raw.value() : "?");
  }
  return all;
}

std::vector<CardDB> TradeRig::Stored(std::string_view key) {
  auto v = store->Load<std::vector<CardDB>>(key);
  // A key that fails to load gives the same empty list as one stored empty.
  return v ? v.value() : std::vector<CardDB>{};
}

}  // namespace trade_testing
