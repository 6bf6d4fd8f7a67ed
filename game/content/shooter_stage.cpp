/*
 * Follows a run through the running manager's state events and a per-frame check that compares
 * enemies and guns with what was seen before. Ready collects the enemies and clears the counts,
 * Running sets the money and starts listening to it, and Finished makes a last check and writes
 * the summary. In between, Update finds the current runner and reports enemies that have gone
 * inactive and guns that have changed. The handlers share these kept values, so Ready has to come
 * before Running for the counts to belong to the new run.
 */
#include "game/content/shooter_stage.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/debug.h"
#include "game/running/auto_projectile_shooter.h"
#include "game/running/runner.h"
#include "game/running/runner_money.h"
#include "game/running/running_manager.h"
#include "game/running/track_factory.h"
#include "game/stage/player.h"

namespace game::content {

void ShooterStage::Awake() {
  auto* run = world().FindObjectOfType<RunningManager>();
  if (!run) return;
  run->OnStateChanged().AddMember(this, &ShooterStage::OnStateChanged);
  const int s = stage;
  // The factory gets a copy of the index taken now, so a later change of stage would alter the
  // numbers in the texts but not the route given here.
  if (auto* factory = world().FindObjectOfType<TrackFactory>()) factory->InitTrackFactory([s] { return s; });
}

void ShooterStage::OnDestroy() {
  if (auto* run = world().FindObjectOfType<RunningManager>())
    run->OnStateChanged().RemoveMember(this, &ShooterStage::OnStateChanged);
}

Runner* ShooterStage::CurrentRunner() {
  // Found once per run: the runner factory may clone it after this stage hears of Ready, and on
  // a restart the old one is still there, on its way out.
  Runner* runner = runner_.get();
  if (runner && !runner->gameObject().destroyPending()) return runner;
  runner_ = nullptr;
  // There is no break: with several live runners the last one found is kept, and with none the
  // result is null, which the callers check.
  for (Runner* r : world().FindObjectsOfType<Runner>())
    if (!r->gameObject().destroyPending()) runner_ = r;
  return runner_.get();
}

void ShooterStage::OnStateChanged(RunningGameState state) {
  switch (state) {
    case RunningGameState::Initialize: return;
    case RunningGameState::Ready: {
      // A fresh build: every enemy of the route is standing.
      runner_ = nullptr;
      enemies_.clear();
      for (Enemy* e : world().FindObjectsOfType<Enemy>(true)) enemies_.push_back({e, true});
      enemiesShot_ = enemiesReached_ = 0;
      guns_ = {};
      if (engine::Text* t = gunsText.get()) t->set_text(GunsLine(guns_));
      return;
    }
    case RunningGameState::Running: {
      if (engine::GameObject* box = resultBox.get()) box->SetActive(false);
      Runner* runner = CurrentRunner();
      RunnerMoney* money = runner ? runner->GetComponent<RunnerMoney>() : nullptr;
      runnerMoney_ = money;
      // Set before SetMoney, so that a change event for the starting amount finds nothing new in
      // OnMoneyChanged and is not logged as a gain.
      money_ = startingMoney;
      engine::Debug::Log(fmt::format("ShooterRun: route {} starts: money {}, {} enemies on the track", stage + 1,
                                     money_, enemies_.size()));
      if (money) {
        money->OnMoneyChanged.AddMember(this, &ShooterStage::OnMoneyChanged);
        // The counter on the screen shows the run's money from the start.
        money->SetMoney(startingMoney);
      }
      return;
    }
    case RunningGameState::Finished: {
      // An enemy that went inactive since the last Update is still counted before the totals are
      // written.
      WatchEnemies();
      ++runsFinished_;
      lastMoney_ = money_;
      // Read afresh, because guns_ stays behind while a new gun has no period yet.
      const Guns g = CurrentGuns();
      lastSummary_ = fmt::format("route {} finished: money {}, {}, enemies shot {} of {}, {} reached the runner",
                                 stage + 1, money_, GunsLine(g), enemiesShot_, enemies_.size(), enemiesReached_);
      engine::Debug::Log("ShooterRun: " + lastSummary_);
      if (engine::Text* t = resultText.get())
        t->set_text(fmt::format("Route {} done!\nMoney {}   Enemies shot {} of {}", stage + 1, money_, enemiesShot_,
                                enemies_.size()));
      if (engine::GameObject* box = resultBox.get()) box->SetActive(true);
      if (RunnerMoney* money = runnerMoney_.get()) money->OnMoneyChanged.RemoveMember(this, &ShooterStage::OnMoneyChanged);
      return;
    }
  }
}

void ShooterStage::OnMoneyChanged(int money) {
  if (money == money_) return;
  engine::Debug::Log(fmt::format("ShooterRun: money {} ({:+})", money, money - money_));
  money_ = money;
}

void ShooterStage::Update() {
  Runner* runner = CurrentRunner();
  if (!runner) return;
  // A new runner shows the girl's card from its first frame on, while it waits at the start.
  if (cardShownOn_ != runner) {
    cardShownOn_ = runner;
    ShowCard(0);
  }
  if (!runner->IsRunning()) return;
  WatchEnemies();
  WatchGuns();
}

// Counts an enemy on the check where it turns from active to inactive; one that comes back is
// watched again. With health at 0 or less it was shot. Otherwise it counts as having reached the
// runner, but only while the runner is running, so enemies put away outside a run add nothing.
void ShooterStage::WatchEnemies() {
  const Runner* runner = CurrentRunner();
  for (WatchedEnemy& w : enemies_) {
    Enemy* e = w.enemy.get();
    const bool active = e && e->gameObject().activeInHierarchy();
    if (!w.wasActive || active) {
      w.wasActive = active;
      continue;
    }
    w.wasActive = false;
    if (!e) continue;
    if (e->_health <= 0) {
      ++enemiesShot_;
      engine::Debug::Log(fmt::format("ShooterRun: enemy shot down ({} of {})", enemiesShot_, enemies_.size()));
      if (EffectPool* pool = effects.get()) pool->Play(e->transform().position() + engine::Vector3{0, 1.0f, 0});
    } else if (runner && runner->IsRunning()) {
      ++enemiesReached_;
      engine::Debug::Log("ShooterRun: an enemy reached the runner");
    }
  }
}

void ShooterStage::ShowCard(int guns) {
  if (cardPictures.empty()) return;
  Runner* runner = CurrentRunner();
  engine::GameObject* character = runner ? runner->RunningObject() : nullptr;
  if (!character) return;
  // No gun and one gun both give card 0; three guns with two cards give min(2, 1) = 1. The
  // negative value is cut off before the cast, which would turn it into a huge index.
  const std::size_t level = std::min<std::size_t>(static_cast<std::size_t>(std::max(guns - 1, 0)), cardPictures.size() - 1);
  SetCardPicture(*character, cardPictures[level]);
}

ShooterStage::Guns ShooterStage::CurrentGuns() {
  Guns g;
  const Runner* runner = CurrentRunner();
  if (!runner) return g;
  auto shooters = runner->gameObject().GetComponents<AutoProjectileShooter>();
  g.count = static_cast<int>(shooters.size());
  // Upgrades improve the first gun; the later ones keep what they came with.
  if (!shooters.empty()) {
    g.period = shooters.front()->Period();
    g.damage = shooters.front()->Damage();
  }
  return g;
}

std::string ShooterStage::GunsLine(const Guns& g) const {
  if (g.count == 0) return "no guns";
  return fmt::format("{} gun{}, a shot every {:.2f} s, damage {}", g.count, g.count == 1 ? "" : "s", g.period, g.damage);
}

void ShooterStage::WatchGuns() {
  const Guns g = CurrentGuns();
  // A gun's first frame gives it its setting: wait until it has one.
  if (g == guns_ || (g.count > 0 && g.period <= 0)) return;
  if (g.count != guns_.count) ShowCard(g.count);
  guns_ = g;
  engine::Debug::Log("ShooterRun: " + GunsLine(g));
  if (engine::Text* t = gunsText.get()) t->set_text(GunsLine(g));
}

}  // namespace game::content
