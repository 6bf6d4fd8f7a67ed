#pragma once
// Runs the shooter stage of the "ShooterRun" scene: builds the chosen route, starts each run
// with the runner's money at its starting amount, keeps the screen's gun and result lines up to
// date, plays a burst where an enemy falls, and writes what happens to the log (money, the guns'
// upgrades, enemies shot), with a summary when the run reaches the end.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "game/content/effect_pool.h"
#include "game/running/enemy.h"
#include "game/running/running_game_state.h"

namespace game {
class Runner;
class RunnerMoney;
}  // namespace game

namespace game::content {

class ShooterStage : public engine::Behaviour {
 public:
  /// After the state machine's start-up, like the game manager.
  static constexpr int kExecutionOrder = -900;

  /// The shooter route (0-based; the lists wrap around).
  int stage = 0;
  int startingMoney = 0;
  engine::Ref<engine::Text> gunsText;
  engine::Ref<engine::GameObject> resultBox;
  engine::Ref<engine::Text> resultText;
  engine::Ref<EffectPool> effects;
  /// The character's card by the number of guns it carries (the last one for more).
  std::vector<engine::TexturePtr> cardPictures;

  /// Runs that reached the end, and the last one's summary line.
  int runsFinished() const { return runsFinished_; }
  const std::string& lastSummary() const { return lastSummary_; }
  int lastMoney() const { return lastMoney_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct WatchedEnemy {
    engine::Ref<Enemy> enemy;
    bool wasActive = true;
  };
  struct Guns {
    int count = 0;
    float period = 0;
    int damage = 0;
    bool operator==(const Guns&) const = default;
  };

  void OnStateChanged(RunningGameState state);
  void OnMoneyChanged(int money);
  void WatchEnemies();
  void WatchGuns();
  Guns CurrentGuns();
  std::string GunsLine(const Guns& g) const;
  Runner* CurrentRunner();
  void ShowCard(int guns);

  engine::Ref<Runner> runner_;
  engine::Ref<Runner> cardShownOn_;
  std::vector<WatchedEnemy> enemies_;
  engine::Ref<RunnerMoney> runnerMoney_;
  Guns guns_;
  int money_ = 0;
  int enemiesShot_ = 0;
  int enemiesReached_ = 0;
  int runsFinished_ = 0;
  int lastMoney_ = 0;
  std::string lastSummary_;
};

}  // namespace game::content
