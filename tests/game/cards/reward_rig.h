#pragma once
// The stage end of a game scene for the reward and card-pack tests: the save store, the card
// manager with five girls (pictures named "<family>/<girl>/<picture>", side records of five
// levels), the game manager, the character, the main camera, the stage screen's main canvas and
// every stage-end panel wired as the scene wires them, each hidden until something opens it. A
// trading scene stands ready for the loads. With ads, the real ad manager runs on a synchronous
// local ad network pumped on the game clock.
//
// The scene's objects are rebuilt by every load of "GameScene"; the pointers below always name
// the current scene's.
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/cards/card_db.h"
#include "game/cards/card_manager.h"
#include "game/cards/card_pack_button_panel.h"
#include "game/cards/card_pack_panel.h"
#include "game/cards/ending_ui.h"
#include "game/cards/gacha_script.h"
#include "game/cards/nothanks.h"
#include "game/cards/other_side_bonus.h"
#include "game/shell/ad_mob.h"
#include "game/stage/game_manager.h"
#include "game/stage/player.h"
#include "game/stage/ui_manager.h"
#include "platform/ads/local_ad_network.h"
#include "platform/save/save_store.h"
#include "tests/platform/save_test_support.h"
#include "tests/support/headless_world.h"

namespace game {
/// Prints a record in test failures (defined with the card manager's tests).
void PrintTo(const CardDB& r, std::ostream* os);
}  // namespace game

namespace reward_testing {

inline constexpr int kGirls = 5;

struct RewardOptions {
  /// Saved "StageNum" before the game scene loads.
  int stage = 0;
  /// Saved "TmpStageNum" (a pending replay) when not 0.
  int replay = 0;
  /// Saved "Percentage", if any.
  std::optional<float> percentage = std::nullopt;
  bool withAds = false;
};

/// The panels of one game scene.
struct StageEnd {
  game::GameManager* gm = nullptr;
  game::CardManager* cards = nullptr;
  game::UIManager* ui = nullptr;
  game::Player* player = nullptr;
  engine::Camera* camera = nullptr;
  engine::GameObject* canvas = nullptr;

  game::EndingUI* complete = nullptr;
  engine::RawImage* completeCard = nullptr;
  game::EndingUI* failed = nullptr;
  engine::RawImage* failedCard = nullptr;
  engine::GameObject* failedDecline = nullptr;

  game::OtherSideBonus* bonus = nullptr;
  engine::RawImage* bonusCard[2] = {nullptr, nullptr};
  engine::GameObject* bonusDecline = nullptr;

  game::CardPackPanel* progress = nullptr;
  engine::Image* progressBar = nullptr;
  engine::Text* progressText = nullptr;
  engine::GameObject* nextBtn = nullptr;

  game::GachaScript* gacha = nullptr;
  engine::GameObject* packSpawn = nullptr;
  engine::GameObject* camPos = nullptr;
  engine::GameObject* openBtn = nullptr;
  engine::GameObject* claimBtn = nullptr;
  game::Nothanks* offer = nullptr;
  engine::GameObject* offerDecline = nullptr;
  game::CardPackButtonPanel* buttonPanel = nullptr;
};

class RewardRig {
 public:
  explicit RewardRig(RewardOptions options = {});

  engine::World& world() { return w.world(); }
  engine::World* operator->() { return &w.world(); }

  /// A frame of the game; the ad network's clock moves on with it.
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  template <class Pred>
  bool StepUntil(Pred done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  /// Steps until the ad manager holds a rewarded ad.
  bool WaitForRewardedAd();
  /// Steps until the ad manager has run (or dropped) the registered completion callback.
  bool WatchRewardedAd();

  std::string scene() { return world().sceneManager.GetActiveScene().name; }
  std::vector<game::CardDB> Stored(std::string_view key);
  template <class T>
  std::optional<T> Saved(std::string_view key) {
    if (!store->KeyExists(key)) return std::nullopt;
    auto v = store->Load<T>(key);
    return v ? std::optional<T>(v.value()) : std::nullopt;
  }

  /// The character as the run left it.
  void SetCharacter(bool chosen, bool current, int level);

  save_test::ScratchDir dir;
  std::shared_ptr<platform::SaveStore> store;
  std::shared_ptr<platform::LocalAdNetwork> network;
  testing_support::HeadlessWorld w;
  StageEnd s;
  /// Game scene loads so far.
  int builds = 0;

 private:
  void BuildGameScene(engine::World& world);
};

/// The family picture `picture` of `girl` in `family` ("basic", "angel", "devil").
std::string PictureName(const std::string& family, int girl, int picture);
std::string NameOf(const engine::TexturePtr& texture);

}  // namespace reward_testing
