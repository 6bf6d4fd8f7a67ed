// The other track objects: upgrade gates, coins, obstacles, enemies with their triggers,
// projectile items; and a shot that flies into an enemy until it falls.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/running/auto_projectile_shooter.h"
#include "game/running/coin_object.h"
#include "game/running/enemy.h"
#include "game/running/enemy_trigger.h"
#include "game/running/money_indicator.h"
#include "game/running/obstacle.h"
#include "game/running/projectile_item.h"
#include "game/running/runner_money.h"
#include "game/running/upgrade_gate.h"
#include "tests/game/running/shooter_rig.h"

using namespace engine;
using namespace game;
using testing_support::FakeShot;
using testing_support::HeadlessWorld;
using testing_support::ShotPrefab;
using testing_support::StandInRunner;

namespace {

struct TestRunner {
  GameObject* root;
  StandInRunner* runner;
  RunnerMoney* money;  // null for a runner without money
  AutoProjectileShooter* shooter;
};

// Parts that are not asked for stay null in the result, and a test must not touch them. The money
// amount has no effect when withMoney is false.
TestRunner MakeRunner(World& w, bool withMoney, int money = 0, bool withShooter = false) {
  GameObject* root = w.CreateGameObject("Runner");
  TestRunner r{root, root->AddComponent<StandInRunner>(), nullptr, nullptr};
  if (withMoney) {
    r.money = root->AddComponent<RunnerMoney>();
    r.money->SetMoney(money);
  }
  if (withShooter) {
    r.shooter = root->AddComponent<AutoProjectileShooter>();
    r.shooter->projectileObject = ShotPrefab();
  }
  return r;
}

// Each rig has its own two materials, so comparing the pointer on the face tells which one the
// gate chose.
struct GateRig {
  UpgradeGate* gate;
  MeshRenderer* quad;
  TextMesh* text;
  MaterialPtr good = std::make_shared<Material>("Good");
  MaterialPtr bad = std::make_shared<Material>("Bad");
};

// Upgrade and value are set after the component is added, so a test has to step a frame before the
// text and the face show them.
GateRig MakeGate(World& w, Upgrade upgrade, int value, int increment = 0) {
  // The braces null the raw pointers and still run the member initializers that create the
  // materials.
  GateRig g{};
  GameObject* go = w.CreateGameObject("UpgradeGate");
  g.gate = go->AddComponent<UpgradeGate>();
  g.quad = w.CreateGameObject("Face", &go->transform())->AddComponent<MeshRenderer>();
  g.text = w.CreateGameObject("Text", &go->transform())->AddComponent<TextMesh>();
  g.gate->upgrade = upgrade;
  g.gate->defaultValue = value;
  g.gate->valueIncrement = increment;
  g.gate->gateQuad = g.quad;
  g.gate->text = g.text;
  g.gate->goodMaterial = g.good;
  g.gate->badMaterial = g.bad;
  return g;
}

}  // namespace

TEST(UpgradeGate, FireRateShrinksThePeriodByItsValueButToNoLessThanFivePercent) {
  struct Case {
    int value;
    float period;  // after one pass from 0.7
    const char* text;
    bool good;
  };
  // A value of 0 already counts as bad: the good face needs a value above zero.
  const Case cases[] = {{200, 0.7f * 0.05f, "200%", true}, {50, 0.35f, "50%", true}, {-20, 0.7f * 1.2f, "-20%", false},
                        {0, 0.7f, "0%", false}};
  for (const Case& c : cases) {
    // A new world for each case, so each shooter begins at the 0.7 period again.
    HeadlessWorld w;
    GateRig g = MakeGate(w.world(), Upgrade::FireRate, c.value);
    TestRunner r = MakeRunner(w.world(), false, 0, true);
    w.StepFrame();
    EXPECT_EQ(g.text->text, c.text);
    EXPECT_EQ(g.quad->sharedMaterial(), c.good ? g.good : g.bad) << c.value;
    g.gate->OnHitWithRunner(*r.root);
    EXPECT_NEAR(r.shooter->Period(), c.period, 1e-6f) << c.value;
    EXPECT_TRUE(g.gate->gameObject().activeSelf()) << "the gate stays";
  }
}

// The value goes from -1 over 0 to 1 with two shots, and text and face follow at once, without a
// frame in between. Each shot is used up by the gate.
TEST(UpgradeGate, ShotsRaiseTheValueTurnTheFaceGoodAndAreStopped) {
  HeadlessWorld w;
  GateRig g = MakeGate(w.world(), Upgrade::Damage, -1, 1);
  TestRunner r = MakeRunner(w.world(), true, 0, true);
  w.StepFrame();
  EXPECT_EQ(g.text->text, "-1") << "damage has no percent sign";
  FakeShot shot;
  g.gate->OnHitWithProjectile(shot);
  g.gate->OnHitWithProjectile(shot);
  EXPECT_EQ(shot.destroyed, 2);
  EXPECT_EQ(g.text->text, "1");
  EXPECT_EQ(g.quad->sharedMaterial(), g.good);
  g.gate->OnHitWithRunner(*r.root);
  // The shooter's starting damage of 1 plus the gate's value of 1.
  EXPECT_EQ(r.shooter->Damage(), 2);
  // Initialize returns to the designed value, not to the value the shots left behind.
  g.gate->Initialize();
  EXPECT_EQ(g.text->text, "-1");
  EXPECT_EQ(g.quad->sharedMaterial(), g.bad);
}

// The percent gate makes 10 x 1.5 = 15, and the integer gate then takes 7 off. A runner that lacks
// the part a gate changes is passed over without an error.
TEST(UpgradeGate, MoneyGatesChangeMoneyAndLeaveARunnerWithoutIt) {
  HeadlessWorld w;
  GateRig percent = MakeGate(w.world(), Upgrade::MoneyPercent, 50);
  GateRig integer = MakeGate(w.world(), Upgrade::MoneyInteger, -7);
  TestRunner r = MakeRunner(w.world(), true, 10);
  TestRunner poor = MakeRunner(w.world(), false);
  w.StepFrame();
  EXPECT_EQ(percent.text->text, "50%");
  percent.gate->OnHitWithRunner(*r.root);
  EXPECT_EQ(r.money->Money(), 15);
  integer.gate->OnHitWithRunner(*r.root);
  EXPECT_EQ(r.money->Money(), 8);
  integer.gate->OnHitWithRunner(*poor.root);  // nothing to change, and no harm
  // A shooter gate on a runner without a shooter does nothing either.
  GateRig rate = MakeGate(w.world(), Upgrade::FireRate, 30);
  // The rate gate was created after the first frame, so it needs a frame of its own to start.
  w.StepFrame();
  rate.gate->OnHitWithRunner(*r.root);
  EXPECT_EQ(r.money->Money(), 8);
}

// The two objects differ for a runner without money: the coin is taken anyway, while the enemy
// goes only when it had money to take from.
TEST(TrackObjects, ACoinGoesEvenForARunnerWithoutMoneyAnEnemyStays) {
  HeadlessWorld w;
  auto* coin = w->CreateGameObject("Coin")->AddComponent<CoinObject>();
  auto* enemy = w->CreateGameObject("Enemy")->AddComponent<Enemy>();
  enemy->moneyDecrement = 4;
  TestRunner poor = MakeRunner(w.world(), false);
  w.StepFrame();
  coin->OnHitWithRunner(*poor.root);
  enemy->OnHitWithRunner(*poor.root);
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_TRUE(enemy->gameObject().activeSelf());

  TestRunner rich = MakeRunner(w.world(), true, 10);
  // The first runner already took the coin, so it has to be brought back before the second can.
  coin->Initialize();
  coin->OnHitWithRunner(*rich.root);
  enemy->OnHitWithRunner(*rich.root);
  EXPECT_EQ(rich.money->Money(), 10 + 1 - 4);
  EXPECT_FALSE(enemy->gameObject().activeSelf());
}

// Money stops at zero where 3 - 5 would be -2, and the indicator shows the held value. Unlike a
// coin, the obstacle stays after the hit, and it uses up the shots that reach it.
TEST(TrackObjects, AnObstacleTakesFiveFromThreeLeavingZeroOnTheIndicatorAndSpins) {
  HeadlessWorld w(1, 0.02);
  GameObject* ui = w->CreateGameObject("Money");
  auto* indicator = ui->AddComponent<MoneyIndicator>();
  indicator->moneyText = ui->AddComponent<Text>();
  auto* obstacle = w->CreateGameObject("Saw")->AddComponent<Obstacle>();
  obstacle->moneyDecrement = 5;
  EXPECT_EQ(obstacle->rotationSpeed, 1080.0f);
  // At the default 1080 degrees a second the saw makes three full turns in one second and would
  // seem not to have moved. 90 gives an angle that can be read.
  obstacle->rotationSpeed = 90;
  TestRunner r = MakeRunner(w.world(), true, 3);
  w.StepFrame();
  obstacle->OnHitWithRunner(*r.root);
  EXPECT_EQ(r.money->Money(), 0);
  EXPECT_EQ(indicator->moneyText->text(), "0");
  EXPECT_TRUE(obstacle->gameObject().activeSelf());
  FakeShot shot;
  obstacle->OnHitWithProjectile(shot);
  EXPECT_EQ(shot.destroyed, 1);
  // 50 frames of 0.02 s are one second. The frame stepped earlier can add another 1.8 degrees,
  // which the tolerance of 2 allows for.
  w.StepFrames(50);
  EXPECT_NEAR(obstacle->transform().eulerAngles().z, 90.0f, 2.0f);
}

// Follows an enemy through its whole course: waiting, chasing, giving up and being reset. The
// trigger is hit first without an enemy, which must only log a warning.
TEST(TrackObjects, AnEnemyTriggerWithoutItsEnemyWarnsAndWithItSendsTheEnemyAfterTheRunner) {
  HeadlessWorld w(1, 0.02);
  auto* trigger = w->CreateGameObject("Trigger")->AddComponent<EnemyTrigger>();
  TestRunner r = MakeRunner(w.world(), true, 10);
  r.runner->running = true;
  trigger->OnHitWithRunner(*r.root);
  EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "Enemy를 지정해 주세요."));

  GameObject* enemyObject = w->CreateGameObject("Enemy");
  enemyObject->transform().set_position({0, 0, 10});
  auto* enemy = enemyObject->AddComponent<Enemy>();
  enemy->chaseSpeed = 5;
  enemy->defaultHealth = 2;
  trigger->enemy = enemy;
  w.StepFrame();
  EXPECT_EQ(enemy->_health, 2) << "it starts with its designed health";
  w.StepFrames(10);
  // Exact equality is meant: before the trigger is hit, the enemy must not move at all, even with
  // a runner on the track.
  EXPECT_EQ(enemyObject->transform().position().z, 10.0f) << "it waits for its trigger";
  trigger->OnHitWithRunner(*r.root);
  EXPECT_TRUE(enemy->_chase);
  w.StepFrames(10);  // 0.2 s at 5 a second
  // 0.2 s at 5 a second is one unit, from 10 down to 9, towards the runner at the origin.
  EXPECT_NEAR(enemyObject->transform().position().z, 9.0f, 1e-3f);
  EXPECT_NEAR(enemyObject->transform().forward().z, -1.0f, 1e-3f) << "it looks at the runner";
  r.runner->running = false;  // the run is over: it gives up
  w.StepFrame();
  EXPECT_FALSE(enemyObject->activeSelf());
  // Initialize also works on the inactive object. It restores the starting place and ends the
  // chase, so the next run begins with a waiting enemy.
  enemy->Initialize();
  EXPECT_TRUE(enemyObject->activeSelf());
  EXPECT_FALSE(enemy->_chase);
  EXPECT_EQ(enemyObject->transform().position(), Vector3(0, 0, 10));
}

// The item adds a second shooter and does not alter the one already there, so a runner can carry
// several with different settings.
TEST(TrackObjects, AProjectileItemAddsAShooterWithItsOwnSetting) {
  HeadlessWorld w;
  auto* item = w->CreateGameObject("Item")->AddComponent<ProjectileItem>();
  auto shot = ShotPrefab();
  item->projectileOriginal = shot;
  item->period = 0.5f;
  item->offset = {0, 1.1f, 0};
  item->damage = 2;
  item->projectileSpeed = 35;
  TestRunner r = MakeRunner(w.world(), true, 0, true);
  w.StepFrame();
  item->OnHitWithRunner(*r.root);
  EXPECT_FALSE(item->gameObject().activeSelf());
  // The added shooter takes over its settings in its first frame, so they are read only after this
  // step.
  w.StepFrame();
  auto shooters = r.root->GetComponents<AutoProjectileShooter>();
  ASSERT_EQ(shooters.size(), 2u);
  EXPECT_FLOAT_EQ(shooters[0]->Period(), 0.7f) << "the first keeps its own";
  EXPECT_FLOAT_EQ(shooters[1]->Period(), 0.5f);
  EXPECT_EQ(shooters[1]->Offset(), Vector3(0, 1.1f, 0));
  EXPECT_EQ(shooters[1]->Damage(), 2);
  EXPECT_FLOAT_EQ(shooters[1]->ProjectileSpeed(), 35.0f);
}

// The whole way from shooter to enemy with real colliders. Each shot takes 1 health and must count
// once, even if it overlaps the box for several frames.
TEST(TrackObjects, AnEnemyInTheLineOfFireIsShotToDeath) {
  HeadlessWorld w;
  TestRunner r = MakeRunner(w.world(), true, 0, true);
  r.root->transform().set_position({0, 0.5f, 0});
  GameObject* enemyObject = w->CreateGameObject("Enemy");
  enemyObject->transform().set_position({0, 0.6f, 12});
  auto* box = enemyObject->AddComponent<BoxCollider>();
  // The box reaches from z = 11.5 to 12.5 and from y = -0.6 to 1.8, so shots fired from a runner
  // at height 0.5 meet it.
  box->set_size({1.2f, 2.4f, 1.0f});
  box->set_isTrigger(true);
  auto* enemy = enemyObject->AddComponent<Enemy>();
  enemy->defaultHealth = 3;
  r.runner->running = true;
  w.StepFrame();
  std::vector<int> health;
  ASSERT_TRUE(w.StepUntil(
      [&] {
        // Runs after each frame and records health only when it changed. Two points lost within
        // one frame would leave a gap in the list.
        if (health.empty() || health.back() != enemy->_health) health.push_back(enemy->_health);
        return !enemyObject->activeSelf();
      },
      60 * 5));
  EXPECT_EQ(health, (std::vector<int>{3, 2, 1, 0}));
  // Each shot that hit was used up; none is left flying through where the enemy stood.
  w.StepFrames(5);
  for (Projectile* p : w->FindObjectsOfType<Projectile>())
    EXPECT_LT(p->transform().position().z, 12.0f) << "a shot passed through the enemy";
}
