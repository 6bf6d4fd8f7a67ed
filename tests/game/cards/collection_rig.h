#pragma once
// A game scene with the collection screens for their tests: the save store, the card manager
// with the records the test gives (pictures named "<list>/<line>/<level>"), the game manager on
// the saved stage, the panel registry with its main canvas shown, and the four screens as the
// game builds them. With ads, the real ad manager runs on a synchronous local network pumped on
// the game clock. A trading scene stands ready for the loads.
//
// Every load of "GameScene" rebuilds the scene; the pointers below always name the current one's.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "game/cards/card_db.h"
#include "game/cards/card_manager.h"
#include "game/cards/collection.h"
#include "game/cards/collection_angel_devil.h"
#include "game/cards/collection_navigator.h"
#include "game/cards/collection_test.h"
#include "game/cards/show_three.h"
#include "game/stage/game_manager.h"
#include "platform/ads/local_ad_network.h"
#include "platform/save/save_store.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace collection_testing {

struct Records {
  /// Per girl: basic counts (levels 0..3), angel and devil counts (levels 0..4).
  std::vector<std::vector<int>> basic;
  std::vector<std::vector<int>> angel;
  std::vector<std::vector<int>> devil;
  /// Per special line: counts of levels 0..3.
  std::vector<std::vector<int>> special;
};

/// `girls` girls and `lines` special lines, nothing owned.
Records NoneOwned(int girls, int lines);

struct CollectionOptions {
  Records records = NoneOwned(10, 3);
  /// Saved "StageNum" (and "TmpStageNum" when not 0) before the scene loads.
  int stage = 0;
  int replay = 0;
  bool withAds = false;
  double adsFill = 1.0;
  platform::ViewerBehaviour viewer = platform::ViewerBehaviour::Watch;
};

class CollectionRig {
 public:
  explicit CollectionRig(CollectionOptions options = {});

  engine::World& world() { return w.world(); }
  void Step(int frames = 1);
  template <class Pred>
  bool StepUntil(Pred done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  bool WaitForRewardedAd();

  std::string scene() { return world().sceneManager.GetActiveScene().name; }
  std::vector<game::CardDB> Stored(std::string_view key);
  std::vector<game::OpponentCardDB> StoredSpecial();
  template <class T>
  std::optional<T> Saved(std::string_view key) {
    if (!store->KeyExists(key)) return std::nullopt;
    auto v = store->Load<T>(key);
    return v ? std::optional<T>(v.value()) : std::nullopt;
  }

  /// Presses a button as a tap would (only an active, interactable one clicks).
  static void Press(engine::GameObject* go);
  /// The text of a label, or "(hidden)" when its object is not shown.
  static std::string Shown(const engine::Text* label);
  /// The note the screens show when an unlock gives nothing ("" when none shows).
  std::string Note();

  save_test::ScratchDir dir;
  std::shared_ptr<platform::SaveStore> store;
  std::shared_ptr<platform::LocalAdNetwork> network;
  testing_support::HeadlessWorld w;

  game::CardManager* cards = nullptr;
  game::GameManager* gm = nullptr;
  game::CollectionNavigator* nav = nullptr;
  game::Collection_AngelDevil* girls = nullptr;
  game::CollectionTest* grid = nullptr;
  game::Collection* album = nullptr;
  game::ShowThree* detail = nullptr;
  game::ShowThree* epic = nullptr;
  engine::GameObject* fullView = nullptr;
  engine::RawImage* fullPicture = nullptr;
  int builds = 0;

 private:
  void BuildGameScene(engine::World& world, const Records& records);
};

std::string NameOf(const engine::TexturePtr& texture);
std::string NameOf(const engine::SpritePtr& sprite);

}  // namespace collection_testing
