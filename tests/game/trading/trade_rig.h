#pragma once
// The trading scene as the game builds it, on the headless clock: a save store in a scratch
// folder, five girls whose pictures are named "<family>/<girl>/<picture>", side records of five
// levels, and (if asked) the real ad manager on a synchronous local ad network. "GameScene" is
// a bare scene to come back to.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "game/cards/card_db.h"
#include "game/cards/card_manager.h"
#include "game/trading/enemy_ai.h"
#include "game/trading/trade_manager.h"
#include "platform/ads/local_ad_network.h"
#include "platform/save/save_store.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace trade_testing {

inline constexpr int kGirls = 5;
/// Side records: costs of the five side levels (picture index 0..4).
inline const std::vector<int> kAngelPower{1, 2, 4, 6, 30};
inline const std::vector<int> kDevilPower{1, 3, 5, 7, 30};

struct TradeOptions {
  /// Saved "StageNum"; nullopt leaves the key out.
  std::optional<int> stage = 3;
  int girls = kGirls;
  /// Copies owned per girl and side at count entry k (index [girl][k]); empty: none.
  std::vector<std::vector<int>> angelAmounts = {};
  std::vector<std::vector<int>> devilAmounts = {};
  bool withAds = false;
  /// Load the scene at once (false: the test loads it).
  bool load = true;
  std::uint64_t seed = 1;
  /// The save file; empty: one in the rig's scratch folder.
  std::filesystem::path savePath = {};
};

class TradeRig {
 public:
  explicit TradeRig(TradeOptions options = {});

  engine::World& world() { return w.world(); }
  engine::World* operator->() { return &w.world(); }
  game::TradeManager& tm() { return *game::TradeManager::Instance(); }
  game::EnemyAI& enemy() { return *tm().enemy.get(); }
  game::CardManager& cards() { return *game::CardManager::Instance(); }

  void Step(int frames = 1);
  void StepSeconds(double seconds);
  template <class Pred>
  bool StepUntil(Pred done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  /// Lets the opening turn play out (the opponent's first card) and hands the table back.
  void FinishOpeningTurn();
  /// Starts one opponent turn and steps until it hands back or the trade ends.
  void PlayTurn();

  /// Log lines written since the last Mark().
  std::vector<std::string> LinesSinceMark() const;
  void Mark();
  bool Logged(std::string_view line) const;

  /// Presses a button by its object name (its onClick, as a tap would).
  void Press(std::string_view name);
  engine::GameObject* Find(std::string_view name) { return world().Find(name); }
  std::string scene() { return world().sceneManager.GetActiveScene().name; }
  /// Every saved key with its value as the file holds it.
  std::vector<std::pair<std::string, std::string>> SaveSnapshot();
  std::vector<game::CardDB> Stored(std::string_view key);

  save_test::ScratchDir dir;
  std::shared_ptr<platform::SaveStore> store;
  std::shared_ptr<platform::LocalAdNetwork> network;
  testing_support::HeadlessWorld w;
  TradeOptions options;

 private:
  std::size_t mark_ = 0;
};

/// Objects on the table that carry a rigid body (the cards thrown), under `table`.
std::vector<engine::GameObject*> CardsOn(engine::GameObject& table);
std::string NameOf(const engine::TexturePtr& texture);

}  // namespace trade_testing
