/*
 * Drives one run as a small state machine: wait for the start tap, steer while the run lasts, then
 * quit once the track is Ready again. While running, each frame scores the objects ahead through
 * Worth, lets BestLane pick a lateral position and passes it to the drag steering. Scores are
 * roughly in units of money, so guns, gates, coins and hazards can be weighed against each other.
 */
#include "game/bot/shooter_bot.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/debug.h"
#include "game/bot/lane_choice.h"
#include "game/running/auto_projectile_shooter.h"
#include "game/running/coin_object.h"
#include "game/running/enemy.h"
#include "game/running/obstacle.h"
#include "game/running/projectile_item.h"
#include "game/running/runner.h"
#include "game/running/runner_money.h"
#include "game/running/running_manager.h"
#include "game/running/track_factory.h"
#include "game/running/track_object.h"
#include "game/running/upgrade_gate.h"

namespace game {
namespace {

constexpr float kGunWorth = 12.0f;
// Far enough that a standing enemy is shot before it is reached.
constexpr float kShootingDistance = 7.0f;
constexpr float kImminentDistance = 12.0f;

// Money counts as at least 5 here, so a percentage still has a sign and a size for a poor runner:
// 20 percent is worth 1 at no money and 40 at 200.
float PercentWorth(int money, float percent) { return static_cast<float>(std::max(money, 5)) * percent / 100.0f; }

// Weapon upgrades count for nothing without a gun, so an unarmed runner is neither drawn to them
// nor kept away.
float GateWorth(const UpgradeGate& gate, int money, bool armed) {
  const float v = static_cast<float>(gate._value);
  switch (gate.upgrade) {
    case Upgrade::FireRate: return armed ? v * 0.3f : 0.0f;
    case Upgrade::Damage: return armed ? v * 6.0f : 0.0f;
    case Upgrade::MoneyPercent: return PercentWorth(money, v);
    case Upgrade::MoneyInteger: return v;
  }
  return 0;
}

// One object can carry several effects, so their worths are summed. The projectile period is
// measured against 100: for an armed runner 120 adds 4 and 80 takes away 4.
float TrackObjectWorth(const TrackObject& t, int money, bool armed) {
  float worth = 0;
  if (t.getProjectile) worth += kGunWorth;
  if (t.upgradeRunner) {
    const float v = static_cast<float>(t._currentUpgradeValue);
    switch (t.upgrade) {
      case TrackObject::Upgrade::MoneyInteger: worth += v; break;
      case TrackObject::Upgrade::MoneyPercent: worth += PercentWorth(money, v); break;
      case TrackObject::Upgrade::ProjectilePeriod: worth += armed ? (v - 100.0f) * 0.2f : 0.0f; break;
      case TrackObject::Upgrade::ProjectileDamage: worth += armed ? v * 6.0f : 0.0f; break;
    }
  }
  worth += static_cast<float>(t.moneyChangeInteger) + PercentWorth(money, t.moneyChangePercent);
  return worth;
}

}  // namespace

float ShooterBot::Worth(engine::GameObject& object, float ahead, int money, bool armed) {
  // What comes within the next piece counts most: the bot takes the good gate in front of it
  // before the coins behind the bad one.
  return (ahead < kImminentDistance ? 3.0f : 1.0f) * WorthOnTouch(object, ahead, money, armed);
}

// The first matching component decides, so the order of the checks matters for an object that has
// more than one. A result of 0 makes BestLane ignore the object.
float ShooterBot::WorthOnTouch(engine::GameObject& object, float ahead, int money, bool armed) {
  if (object.GetComponent<CoinObject>()) return 2.0f;
  if (object.GetComponent<ProjectileItem>()) return kGunWorth;
  if (auto* gate = object.GetComponent<UpgradeGate>()) return GateWorth(*gate, money, armed);
  if (auto* t = object.GetComponent<TrackObject>()) return TrackObjectWorth(*t, money, armed);
  // The extra 2 keeps an obstacle that costs no money worth avoiding: a decrement of 0 still gives
  // -2.
  if (auto* o = object.GetComponent<Obstacle>()) return -static_cast<float>(o->moneyDecrement) - 2.0f;
  // For an armed runner an enemy 10 units ahead gives 4, which Worth triples to 12. At 5 units,
  // with a decrement of 3, it gives -5, tripled to -15.
  if (auto* e = object.GetComponent<Enemy>()) {
    // Far off, an enemy in line is a target; close by, it is a cost to dodge.
    if (armed && ahead > kShootingDistance) return 4.0f;
    return -static_cast<float>(e->moneyDecrement) - 2.0f;
  }
  return 0;
}

void ShooterBot::Update() {
  RunningManager* run = run_.Get(world());
  if (!run) return;
  switch (phase_) {
    case Phase::WaitingForReady:
      if (!startTap_.Step(world(), *run)) return;
      phase_ = Phase::Running;
      engine::Debug::Log(fmt::format("Bot: shooter route {} starts", route + 1));
      return;
    case Phase::Running:
      if (run->GameState() != RunningGameState::Running) {
        // Steer is not called after this phase, so the pointer has to be lifted here or it would
        // stay pressed.
        steering_.Release(world());
        phase_ = Phase::WaitingForRestart;
        return;
      }
      Steer();
      return;
    case Phase::WaitingForRestart:
      if (run->GameState() != RunningGameState::Ready) return;
      engine::Debug::Log(fmt::format("Bot: shooter route {} played; done", route + 1));
      world().application.Quit();
      return;
  }
}

void ShooterBot::Steer() {
  Runner* runner = runner_.Get(world());
  engine::GameObject* character = runner ? runner->RunningObject() : nullptr;
  // The view follows the current factory before the early return, so it is kept up to date even
  // while there is no character.
  track_.Follow(factory_.Get(world()));
  if (!character || !track_.hasTrack()) return;
  const auto* money = runner->GetComponent<RunnerMoney>();
  const int amount = money ? money->Money() : 0;
  // Read again each frame, so a gun gained during the run changes the worth of gates and enemies
  // from the next frame on.
  const bool armed = runner->GetComponent<AutoProjectileShooter>() != nullptr;
  const float lane = character->transform().localPosition().x;
  const float target = BestLane(track_, runner->transform(), lane, lookAhead,
                                [amount, armed](engine::GameObject& go, float ahead) { return Worth(go, ahead, amount, armed); });
  steering_.Toward(world(), runner->transform(), lane, target);
}

}  // namespace game
