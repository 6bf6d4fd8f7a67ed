// The automatic shooter's timing and templates, and the projectile's flight and life span.
#include <gtest/gtest.h>

#include "game/running/auto_projectile_shooter.h"
#include "game/running/projectile.h"
#include "tests/game/running/shooter_rig.h"
#include "tests/support/expect_near.h"

using namespace engine;
using namespace game;
using testing_support::HeadlessWorld;
using testing_support::ShotCount;
using testing_support::ShotPrefab;
using testing_support::StandInRunner;

namespace {

struct ShooterOnRunner {
  StandInRunner* runner;
  AutoProjectileShooter* shooter;
};

ShooterOnRunner MakeShooter(World& w, PrefabPtr shot, Quaternion heading = Quaternion::identity()) {
  GameObject* root = w.CreateGameObject("Runner");
  root->transform().set_rotation(heading);
  auto* runner = root->AddComponent<StandInRunner>();
  auto* shooter = root->AddComponent<AutoProjectileShooter>();
  shooter->projectileObject = std::move(shot);
  return {runner, shooter};
}

}  // namespace

TEST(AutoProjectileShooter, FirstFrameGivesTheDefaultsAndKeepsTheTemplate) {
  HeadlessWorld w;
  auto shot = ShotPrefab();
  ShooterOnRunner s = MakeShooter(w.world(), shot);
  w.StepFrame();
  EXPECT_EQ(s.shooter->projectileObject, shot);
  EXPECT_FLOAT_EQ(s.shooter->Period(), 0.7f);
  EXPECT_EQ(s.shooter->Offset(), Vector3(0, 0.6f, 0));
  EXPECT_EQ(s.shooter->Damage(), 1);
  EXPECT_FLOAT_EQ(s.shooter->ProjectileSpeed(), 30.0f);
}

// The timer goes 0.25, 0.5, 0.75, fires and keeps 0.05. It next fires at 0.8 and keeps 0.1, then
// at 0.85 and keeps 0.15. A timer reset to zero would fire in the same frames, so the closing
// check on _timer is what proves that the remainder is carried over.
TEST(AutoProjectileShooter, ShootsInTheThirdSixthAndNinthQuarterSecondFrameAtPeriod07) {
  HeadlessWorld w(1, 0.25);
  auto count = std::make_shared<ShotCount>();
  ShooterOnRunner s = MakeShooter(w.world(), ShotPrefab(count));
  s.runner->running = true;
  std::vector<int> shotFrames;
  for (int frame = 1; frame <= 10; ++frame) {
    // The count is compared per frame because ShotCounter only keeps a total, which would not tell
    // in which frame a shot woke.
    const int before = count->awakened;
    w.StepFrame();
    if (count->awakened > before) shotFrames.push_back(frame);
  }
  EXPECT_EQ(shotFrames, (std::vector<int>{3, 6, 9}));
  // 0.75 - 0.7, 0.8 - 0.7, 0.85 - 0.7, and one more frame on top of the last.
  EXPECT_NEAR(s.shooter->_timer, 0.15f + 0.25f, 1e-5f);
}

TEST(AutoProjectileShooter, TheTimerStandsStillWhileTheRunnerDoesNotRun) {
  HeadlessWorld w(1, 0.25);
  auto count = std::make_shared<ShotCount>();
  ShooterOnRunner s = MakeShooter(w.world(), ShotPrefab(count));
  w.StepFrames(8);  // before the run
  EXPECT_EQ(count->awakened, 0);
  EXPECT_EQ(s.shooter->_timer, 0.0f);
  s.runner->running = true;
  // Two frames bring the timer to 0.5, still short of the 0.7 period, so no shot is due before the
  // stop.
  w.StepFrames(2);
  s.runner->OnGameFinish();  // stopped where it stands
  // These 2 s would be enough for more shots if the timer still ran. It must also keep its 0.5,
  // since stopping pauses it and does not reset it.
  w.StepFrames(8);
  EXPECT_EQ(count->awakened, 0);
  EXPECT_FLOAT_EQ(s.shooter->_timer, 0.5f);
}

// The two refusals differ. A null template leaves the whole setting as it was, while a template
// without a projectile clears projectileObject but keeps the period, offset, damage and speed. The
// 9s passed in are unlike the current values, so one that slipped through would show.
TEST(AutoProjectileShooter, SetProjectileRefusesMissingAndInvalidTemplates) {
  HeadlessWorld w;
  auto shot = ShotPrefab();
  ShooterOnRunner s = MakeShooter(w.world(), shot);
  w.StepFrame();
  s.shooter->SetProjectile(shot, 0.4f, {0, 1, 0}, 3, 20);

  s.shooter->SetProjectile(nullptr, 9, {9, 9, 9}, 9, 9);
  EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "투사체가 지정되지 않았습니다."));
  EXPECT_EQ(s.shooter->projectileObject, shot) << "a missing template changes nothing";

  s.shooter->SetProjectile(testing_support::NotAShotPrefab(), 9, {9, 9, 9}, 9, 9);
  EXPECT_TRUE(w.log().Contains(LogLevel::Warning, "투사체가 올바르지 않습니다."));
  EXPECT_EQ(s.shooter->projectileObject, nullptr);
  EXPECT_FLOAT_EQ(s.shooter->Period(), 0.4f);
  EXPECT_EQ(s.shooter->Offset(), Vector3(0, 1, 0));
  EXPECT_EQ(s.shooter->Damage(), 3);
  EXPECT_FLOAT_EQ(s.shooter->ProjectileSpeed(), 20.0f);

  // Without a template every due shot says so, and nothing is fired.
  s.runner->running = true;
  // At a period of 0.4 s, two shots fall due in 0.8 s, and each logs its own message.
  w.StepSeconds(0.8);
  EXPECT_EQ(w.log().Count("AutoProjectileShooter: 투사체 프리팹이 없습니다."), 2);
  EXPECT_TRUE(w->FindObjectsOfType<Projectile>().empty());
}

TEST(AutoProjectileShooter, AShooterAddedAndConfiguredBeforeItsFirstFrameKeepsItsSetting) {
  HeadlessWorld w;
  GameObject* root = w->CreateGameObject("Runner");
  root->AddComponent<StandInRunner>();
  // The runner is past its first frame before the shooter is added, as when a shooter is picked up
  // during a run.
  w.StepFrame();
  auto* added = root->AddComponent<AutoProjectileShooter>();
  auto shot = ShotPrefab();
  added->SetProjectile(shot, 0.25f, {0, 1.2f, 0}, 4, 40);
  // This is the shooter's first frame, the one that fills in defaults for an unconfigured shooter.
  // It must not overwrite what SetProjectile has set.
  w.StepFrame();
  EXPECT_EQ(added->projectileObject, shot);
  EXPECT_FLOAT_EQ(added->Period(), 0.25f);
  EXPECT_EQ(added->Offset(), Vector3(0, 1.2f, 0));
  EXPECT_EQ(added->Damage(), 4);
  EXPECT_FLOAT_EQ(added->ProjectileSpeed(), 40.0f);
}

TEST(Projectile, FliesAlongTheShootersHeadingAtItsSpeedFromTheMuzzle) {
  HeadlessWorld w;
  ShooterOnRunner s = MakeShooter(w.world(), ShotPrefab(), Quaternion::Euler(0, 90, 0));  // heading +x
  s.runner->transform().set_position({5, 0.5f, 2});
  // The first frame puts the defaults in place: speed 30 and an offset of 0.6 upward, which lifts
  // the muzzle from y 0.5 to 1.1.
  w.StepFrame();
  s.shooter->SetDamage(2);
  s.shooter->Shoot();
  auto shots = w->FindObjectsOfType<Projectile>();
  ASSERT_EQ(shots.size(), 1u);
  Projectile* p = shots[0];
  EXPECT_FLOAT_EQ(p->Speed(), 30.0f);
  EXPECT_EQ(p->Damage(), 2);
  testing_support::ExpectNear(p->transform().position(), {5, 1.1f, 2});
  const int steps = 10;
  for (int i = 0; i < steps; ++i) {
    w->time.set_fixedDeltaTime(0.02f);
    w.StepFrame();
  }
  const Vector3 at = p->transform().position();
  // Each 0.02 s step covers 0.6 units at speed 30. Asking for eight steps' worth, x above 9.8,
  // leaves room for the ten frames not running exactly ten physics steps.
  EXPECT_GT(at.x, 5.0f + 30.0f * 0.02f * 8);
  EXPECT_NEAR(at.y, 1.1f, 1e-4f);
  EXPECT_NEAR(at.z, 2.0f, 1e-4f);
}

TEST(Projectile, LivesOneAndAHalfSecondsOfPhysicsSteps) {
  HeadlessWorld w;
  ShooterOnRunner s = MakeShooter(w.world(), ShotPrefab());
  w.StepFrame();
  s.shooter->Shoot();
  // A Ref turns false once its object is destroyed, so the end of the projectile's life can be
  // tested without touching a dangling pointer.
  Ref<Projectile> p = w->FindObjectOfType<Projectile>();
  ASSERT_TRUE(p);
  // Counted in physics steps, so a long frame does not shorten it: 1.4 s in, still flying.
  w.StepSeconds(1.4);
  ASSERT_TRUE(p);
  // One physics step of slack below 1.4 s, since frames and physics steps need not line up.
  EXPECT_GE(p->_timer, 1.38f);
  // Now 1.6 s in, past the 1.5 s life span.
  w.StepSeconds(0.2);
  EXPECT_FALSE(p);
}
