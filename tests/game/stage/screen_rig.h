#pragma once
// Rigs for the stage tests: the stage managers in a loaded game scene, the character with its
// gauge and value indicator, and a finish track (a real track whose second piece carries the
// finish trigger with 20 walls ahead of it, run by the runner and the character).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/running/runner.h"
#include "game/stage/final.h"
#include "game/stage/finish_wall_manager.h"
#include "game/stage/game_manager.h"
#include "game/stage/player.h"
#include "game/stage/side_gauge.h"
#include "game/stage/ui_manager.h"
#include "game/stage/value_indicator.h"
#include "tests/game/running/running_rig.h"
#include "tests/support/headless_world.h"

namespace stage_testing {

/// Level thresholds 10, 20, 30, 40, and a fifth entry that sizes the gauge of the actual image.
inline const std::vector<int> kThresholds{10, 20, 30, 40, 50};
/// Gauge colours, a different one per level and side.
std::vector<engine::Color> AngelColors();
std::vector<engine::Color> DevilColors();

struct StageSceneOptions {
  int stage = 0;
  int tradeUI = 0;
  std::string sceneName = game::GameManager::kGameSceneName;
  /// Builds the rest of the scene after the managers (design values set before their start-up).
  std::function<void(engine::World&, game::GameManager&, game::UIManager&)> extra;
};

/// Registers a scene with the stage manager and the panel registry (buttons shown, panels
/// hidden, as designed) and loads it; returns once its first frame has run.
void LoadStageScene(testing_support::HeadlessWorld& w, const StageSceneOptions& options);

struct Character {
  engine::GameObject* object = nullptr;
  game::Player* player = nullptr;
};

/// The character: Player, animator, sound source and kinematic body on the object; child 0 the
/// collider tagged "Player", child 1 the model, child 2 the shadow hidden at the finish. Build it
/// inside a BuildScope (or a template) so its design values are set before its start-up.
Character BuildCharacter(engine::World& world, engine::Transform* parent = nullptr);

struct Screen {
  game::SideGauge* gauge = nullptr;
  engine::Slider* slider = nullptr;
  engine::Image* fill = nullptr;
  game::ValueIndicator* indicator = nullptr;
  engine::GameObject* angelDisplay = nullptr;
  engine::GameObject* devilDisplay = nullptr;
  engine::TextMesh* angelLabel = nullptr;
  engine::TextMesh* devilLabel = nullptr;
};

/// The side gauge and the value indicator (hidden, as designed), wired to `player`.
Screen BuildScreen(engine::World& world, game::Player& player);

/// A character that chose angel at the start gate with the stage's thresholds, plus its screen.
struct StandaloneCharacter {
  testing_support::HeadlessWorld w;
  Character character;
  Screen screen;

  StandaloneCharacter();
  game::Player& player() { return *character.player; }
};

struct FinishOptions {
  int walls = game::Player::kMaxFinishWalls;
  /// Length of the track in straight pieces of 10.
  int pieces = 9;
};

/// The finish track. The finish trigger sits on piece 1 (z = 25), its walls from z = 30 every
/// 2.5; the end layout spots lie off to the side so the shift to the runner shows.
struct FinishTrack {
  static constexpr float kFinishZ = 25;
  static constexpr engine::Vector3 kCharacterSpot{3, 2, 60};
  static constexpr engine::Vector3 kCameraSpot{3, 7, 52};

  testing_support::HeadlessWorld w;
  testing_support::RunningRig rig;
  engine::Ref<engine::GameObject> endingUI;
  engine::Ref<engine::GameObject> endingUITwo;
  engine::Ref<engine::GameObject> bigConfetti;

  explicit FinishTrack(FinishOptions options = {});

  game::Runner* runner() { return rig.CurrentRunner(w.world()); }
  game::Player* player() { return game::Player::Instance(); }
  game::Final* finish() { return w->FindObjectOfType<game::Final>(); }
  game::FinishWallManager* wallManager() { return w->FindObjectOfType<game::FinishWallManager>(); }
  /// Walls not yet destroyed.
  int wallsStanding() { return static_cast<int>(w->FindGameObjectsWithTag("FinishWall").size()); }

  /// Chooses angel, brings the side value to `value` and starts the run.
  void StartRun(int value);
};

}  // namespace stage_testing
