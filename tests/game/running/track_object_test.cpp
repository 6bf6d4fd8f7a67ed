// The configurable track object: travel, upgrades, money changes, the shooter it hands out and
// what shots do to it; and the money counter with its indicator.
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "game/running/auto_projectile_shooter.h"
#include "game/running/money_indicator.h"
#include "game/running/runner_money.h"
#include "game/running/track_object.h"
#include "game/running/track_object_health.h"
#include "tests/game/running/shooter_rig.h"

using namespace engine;
using namespace game;
using testing_support::FakeShot;
using testing_support::HeadlessWorld;
using testing_support::ShotPrefab;
using testing_support::StandInRunner;

namespace {

// Covers the track object whose behaviour is chosen by fields, together with the runner's money
// and the indicator that shows it. A test sets the fields, steps a frame so that the object
// prepares itself, and calls the hit methods directly. Effects are then read from the runner's
// money or shooter, or from the object's active state. Movement and spin are checked with a fixed
// frame time of 0.02 s, so that distances can be worked out exactly.
struct RunnerWithMoney {
  GameObject* root;
  RunnerMoney* money;
};

RunnerWithMoney MakeRunner(World& w, int money) {
  GameObject* root = w.CreateGameObject("Runner");
  root->AddComponent<StandInRunner>();
  auto* m = root->AddComponent<RunnerMoney>();
  m->SetMoney(money);
  return {root, m};
}

// The object is put in place before the component is added, so the component never sees it
// anywhere else.
TrackObject* MakeTrackObject(World& w, Vector3 at = {}) {
  GameObject* go = w.CreateGameObject("TrackObject");
  go->transform().set_position(at);
  return go->AddComponent<TrackObject>();
}

}  // namespace

// Listeners are called on each write, even when the amount stays the same, and they get the amount
// after the limit: 3 - 5 is told as 0, not -2.
TEST(RunnerMoney, NeverBelowZeroAndEveryWriteIsTold) {
  HeadlessWorld w;
  RunnerWithMoney r = MakeRunner(w.world(), 0);
  std::vector<int> told;
  // Added after MakeRunner has set its own amount, so that write is not in the list.
  r.money->OnMoneyChanged.Add([&](int m) { told.push_back(m); });
  r.money->SetMoney(3);
  r.money->SetMoney(3);
  AddMoney(*r.money, -5);
  EXPECT_EQ(r.money->Money(), 0);
  EXPECT_EQ(told, (std::vector<int>{3, 3, 0}));
}

// The function does not stop at zero: 5 by -150% is -2.5, cut to -2. Keeping money from going
// negative is left to SetMoney.
TEST(RunnerMoney, PercentChangesAreSinglePrecisionTruncatedTowardZero) {
  struct Case {
    int money;
    float percent;
    int expected;
  };
  const Case cases[] = {
      {100, 50, 150}, {30, -10, 27},  {30, 10, 33}, {10, -20, 8}, {7, 0, 7}, {50, -100, 0}, {5, -150, -2},
      {100, -93, 6},  // 0.07f x 100 is 6.999999: single precision, then truncated
      {2000000000, 100, 2147483647},   // past the int range it holds at the top
  };
  for (const Case& c : cases)
    EXPECT_EQ(MoneyAfterPercent(c.money, c.percent), c.expected) << c.money << " by " << c.percent << "%";
}

// The indicator follows the money by its change event. Being assigned a runner does not redraw the
// text, so the placeholder stays until the first write.
TEST(MoneyIndicator, ShowsTheAssignedRunnersMoneyFromItsFirstChangeAndClearsWhenItGoes) {
  HeadlessWorld w;
  GameObject* ui = w->CreateGameObject("Money");
  auto* text = ui->AddComponent<Text>();
  text->set_text("-");
  auto* indicator = ui->AddComponent<MoneyIndicator>();
  indicator->moneyText = text;
  RunnerWithMoney r = MakeRunner(w.world(), 3);
  w.StepFrame();  // the runner finds the indicator at its first frame
  EXPECT_EQ(indicator->_runnerMoney.get(), r.money);
  EXPECT_EQ(text->text(), "-") << "not updated before the first change";
  AddMoney(*r.money, -5);  // an obstacle's 5 off 3
  EXPECT_EQ(r.money->Money(), 0);
  EXPECT_EQ(text->text(), "0");
  w->Destroy(r.root);
  w.StepFrame();
  EXPECT_EQ(text->text(), "");
  // The reference to the runner's money empties itself once the runner is destroyed, so the
  // indicator is left with no dangling pointer.
  EXPECT_FALSE(indicator->_runnerMoney);
}

TEST(TrackObject, MoneyPercentUpgradeOf50TurnsMoney100Into150) {
  HeadlessWorld w;
  TrackObject* t = MakeTrackObject(w.world());
  t->upgradeRunner = true;
  t->upgrade = TrackObject::Upgrade::MoneyPercent;
  t->upgradeDefaultValue = 50;
  RunnerWithMoney r = MakeRunner(w.world(), 100);
  w.StepFrame();
  // The flag is derived from the kind of upgrade when the object starts. It is not set by the
  // designer.
  EXPECT_TRUE(t->_isUpgradeValuePercent);
  t->OnHitWithRunner(*r.root);
  EXPECT_EQ(r.money->Money(), 150);
}

// Here the fire rate divides the period: 0.7 x 100 / 200 = 0.35. An UpgradeGate subtracts a share
// instead and would reach 0.35 with a value of 50, so values cannot be carried over from one to
// the other.
TEST(TrackObject, UpgradesOfTheShooterAndTheShotsThatRaiseTheValue) {
  HeadlessWorld w;
  TrackObject* period = MakeTrackObject(w.world());
  period->upgradeRunner = true;
  period->upgrade = TrackObject::Upgrade::ProjectilePeriod;
  period->upgradeDefaultValue = 150;
  period->upgradeValueIncrement = 50;
  TrackObject* damage = MakeTrackObject(w.world());
  damage->upgradeRunner = true;
  damage->upgrade = TrackObject::Upgrade::ProjectileDamage;
  damage->upgradeDefaultValue = 2;
  GameObject* label = w->CreateGameObject("Label");
  period->upgradeText = label->AddComponent<TextMesh>();
  RunnerWithMoney r = MakeRunner(w.world(), 0);
  auto* shooter = r.root->AddComponent<AutoProjectileShooter>();
  shooter->projectileObject = ShotPrefab();
  w.StepFrame();
  EXPECT_EQ(label->GetComponent<TextMesh>()->text, "150%");
  FakeShot shot;
  period->OnHitWithProjectile(shot);
  EXPECT_FALSE(shot.destroyed) << "only a blocking object stops the shot";
  // The label is redrawn in the object's frame, not in the hit itself, so the new value shows only
  // after this step.
  w.StepFrame();
  EXPECT_EQ(label->GetComponent<TextMesh>()->text, "200%");
  period->OnHitWithRunner(*r.root);
  EXPECT_FLOAT_EQ(shooter->Period(), 0.35f) << "value 200 halves the period";
  damage->OnHitWithRunner(*r.root);
  // The starting damage of 1 plus the value of 2.
  EXPECT_EQ(shooter->Damage(), 3);
  EXPECT_FALSE(damage->_isUpgradeValuePercent);
}

// The value is a divisor here, so 0 cannot yield a period. The shooter keeps its 0.7, and the log
// says so.
TEST(TrackObject, AFireRateOfZeroOrLessLeavesThePeriod) {
  HeadlessWorld w;
  TrackObject* t = MakeTrackObject(w.world());
  t->upgradeRunner = true;
  t->upgrade = TrackObject::Upgrade::ProjectilePeriod;
  t->upgradeDefaultValue = 0;
  RunnerWithMoney r = MakeRunner(w.world(), 0);
  auto* shooter = r.root->AddComponent<AutoProjectileShooter>();
  shooter->projectileObject = ShotPrefab();
  w.StepFrame();
  t->OnHitWithRunner(*r.root);
  EXPECT_FLOAT_EQ(shooter->Period(), 0.7f);
  EXPECT_TRUE(w.log().ContainsFragment("fire rate 0% leaves the period"));
}

// The order matters: percent first would give 30 / 2 + 10 = 25 instead of 20. The second touch
// starts from the new amount: (20 + 10) / 2 = 15.
TEST(TrackObject, MoneyChangesApplyIntegerThenPercentOnEveryTouch) {
  HeadlessWorld w;
  TrackObject* t = MakeTrackObject(w.world());
  t->moneyChangeInteger = 10;
  t->moneyChangePercent = -50;
  RunnerWithMoney r = MakeRunner(w.world(), 30);
  w.StepFrame();
  t->OnHitWithRunner(*r.root);
  EXPECT_EQ(r.money->Money(), 20);  // (30 + 10) halved
  t->OnHitWithRunner(*r.root);
  EXPECT_EQ(r.money->Money(), 15);
  EXPECT_TRUE(t->gameObject().activeSelf()) << "not disposable";
}

TEST(TrackObject, AGiftShooterComesWithItsSettingAndADisposableObjectGoes) {
  HeadlessWorld w;
  TrackObject* t = MakeTrackObject(w.world());
  auto shot = ShotPrefab();
  t->getProjectile = true;
  // The values are, in order, projectile, period, offset, damage and speed, as the checks below
  // read them back.
  t->projectileSetting = {shot, 0.3f, {0, 1.5f, 0}, 5, 25};
  t->isDisposable = true;
  RunnerWithMoney r = MakeRunner(w.world(), 0);
  w.StepFrame();
  t->OnHitWithRunner(*r.root);
  EXPECT_FALSE(t->gameObject().activeSelf());
  w.StepFrame();  // the shooter's first frame
  auto* added = r.root->GetComponent<AutoProjectileShooter>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->projectileObject, shot);
  EXPECT_FLOAT_EQ(added->Period(), 0.3f);
  EXPECT_EQ(added->Offset(), Vector3(0, 1.5f, 0));
  EXPECT_EQ(added->Damage(), 5);
  EXPECT_FLOAT_EQ(added->ProjectileSpeed(), 25.0f);
  // Initialize brings it back for a new run.
  t->Initialize();
  EXPECT_TRUE(t->gameObject().activeSelf());
}

// A shot can be stopped, cost health or make the object go, and each is switched on by its own
// field. With health 3 and damage 2 the wall drops to 1, then to 0, and is switched off but still
// exists. The balloon is destroyed for good.
TEST(TrackObject, ShotsAreBlockedCountedAgainstHealthOrMakeItDisappear) {
  HeadlessWorld w;
  TrackObject* wall = MakeTrackObject(w.world());
  wall->blockProjectile = true;
  wall->getDamageWhenHit = true;
  wall->gameObject().AddComponent<TrackObjectHealth>()->health = 3;
  TrackObject* balloon = MakeTrackObject(w.world());
  balloon->disappearWhenHit = true;
  w.StepFrame();
  FakeShot shot;
  shot.damage = 2;
  wall->OnHitWithProjectile(shot);
  EXPECT_TRUE(shot.destroyed);
  EXPECT_EQ(wall->GetComponent<TrackObjectHealth>()->Health(), 1);
  EXPECT_TRUE(wall->gameObject().activeSelf());
  wall->OnHitWithProjectile(shot);
  EXPECT_EQ(wall->GetComponent<TrackObjectHealth>()->Health(), 0) << "never below 0";
  EXPECT_FALSE(wall->gameObject().activeSelf());
  // Taken before the hit, because the plain pointer must not be used once the object is destroyed.
  // The Ref turns empty and can still be asked.
  Ref<GameObject> gone = &balloon->gameObject();
  balloon->OnHitWithProjectile(shot);
  w.StepFrame();
  EXPECT_FALSE(gone);
}

// The test adds neither collider nor body, so both must come from the object's own start-up.
// Designers need not add them by hand.
TEST(TrackObject, TheFirstFrameMakesItATriggerWithAKinematicBody) {
  HeadlessWorld w;
  TrackObject* t = MakeTrackObject(w.world());
  w.StepFrame();
  auto* collider = t->GetComponent<Collider>();
  auto* body = t->GetComponent<Rigidbody>();
  ASSERT_TRUE(collider && body);
  EXPECT_TRUE(collider->isTrigger());
  EXPECT_TRUE(body->isKinematic());
}

// 10 a second times 0.02 s is 0.2 a step. The 16 frames are five steps out, one at rest, five
// back, one at rest and four out again, so both turning points are covered.
TEST(TrackObject, ARoundTripRestsOneStepAtEachEnd) {
  HeadlessWorld w(1, 0.02);  // one physics step a frame
  TrackObject* t = MakeTrackObject(w.world(), {0, 0, 0});
  t->isMoving = true;
  t->isRoundTrip = true;
  t->destination = {1, 0, 0};
  t->moveSpeed = 10;  // 0.2 a step: five steps each way
  std::vector<float> xs;
  for (int i = 0; i < 16; ++i) {
    w.StepFrame();
    xs.push_back(t->transform().position().x);
  }
  // The first frame starts it (no step moves it before), then 0.2 a step with one rest at each end.
  const std::vector<float> expected{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 0.8f, 0.6f,
                                    0.4f, 0.2f, 0.0f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f};
  ASSERT_EQ(xs.size(), expected.size());
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-4f) << "step " << i + 1;
}

TEST(TrackObject, ASpinningObjectTurnsAboutItsOwnAxes) {
  HeadlessWorld w(1, 0.02);
  TrackObject* t = MakeTrackObject(w.world());
  t->isRotate = true;
  t->rotateSpeed = {0, 90, 0};
  w.StepFrames(50);  // one second
  // One step turns it by 1.8 degrees and the tolerance is only 0.5, so a single missing or extra
  // step in the 50 would fail.
  EXPECT_NEAR(t->transform().eulerAngles().y, 90.0f, 0.5f);
}
