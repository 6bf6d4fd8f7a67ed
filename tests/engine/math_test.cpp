// The maths conventions against hand-computed values.
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "tests/support/expect_near.h"
#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::ExpectNear;
using testing_support::HeadlessWorld;

TEST(Quaternions, EulerRotatesWithTheEngineConventions) {
  struct Case {
    Vector3 euler;
    Vector3 in;
    Vector3 out;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // positive yaw turns +z toward +x
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // positive pitch turns forward down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // positive roll turns +x toward +y
      // z first, then x, then y: (1,0,0) -z90-> (0,1,0) -x90-> (0,0,1) -y90-> (1,0,0)
      {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
      // (0,0,1) -z90-> (0,0,1) -x90-> (0,-1,0) -y90-> (0,-1,0)
      {{90, 90, 90}, {0, 0, 1}, {0, -1, 0}},
      {{0, 45, 0}, {0, 0, 1}, {0.70710678f, 0, 0.70710678f}},
  };
  for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(Quaternions, ProductAppliesTheRightHandSideFirst) {
  Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
  // pitch first: forward -> down; then yaw leaves down alone.
  ExpectNear((yaw * pitch) * Vector3::forward(), {0, -1, 0});
  // yaw first: forward -> right; then pitch leaves right alone.
  ExpectNear((pitch * yaw) * Vector3::forward(), {1, 0, 0});
}

TEST(Quaternions, EulerAnglesComeBackInZeroTo360) {
  struct Case {
    Vector3 in;
    Vector3 out;
  };
  const Case cases[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 450, 0}, {0, 90, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{30, 200, 0}, {30, 200, 0}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) ExpectNear(Quaternion::Euler(c.in).eulerAngles(), c.out, 2e-3f);
  // At gimbal lock the same rotation comes back, whatever the split between y and z.
  Quaternion locked = Quaternion::Euler(90, 30, 10);
  EXPECT_TRUE(Quaternion::Euler(locked.eulerAngles()).ApproximatelyEquals(locked));
  Vector3 e = locked.eulerAngles();
  EXPECT_NEAR(e.x, 90, 1e-2);
}

TEST(Quaternions, SlerpTakesTheShortArcAndClampsT) {
  Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
  ExpectNear(Quaternion::Slerp(a, b, 0.5f) * Vector3::forward(), {0.70710678f, 0, 0.70710678f});
  ExpectNear(Quaternion::Slerp(a, b, 2.0f) * Vector3::forward(), {1, 0, 0});
  ExpectNear(Quaternion::Slerp(a, b, -1.0f) * Vector3::forward(), {0, 0, 1});
  // 350 degrees of yaw is 10 degrees the other way: half-way is -5 degrees, not 175.
  Quaternion c = Quaternion::Euler(0, 350, 0);
  EXPECT_NEAR(Quaternion::Slerp(a, c, 0.5f).eulerAngles().y, 355.0f, 1e-2);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3);
}

TEST(Quaternions, LookRotationPointsForwardAndKeepsUp) {
  Quaternion q = Quaternion::LookRotation({1, 0, 0});
  ExpectNear(q * Vector3::forward(), {1, 0, 0});
  ExpectNear(q * Vector3::up(), {0, 1, 0});
  ExpectNear(q.eulerAngles(), {0, 90, 0}, 1e-2f);
}

TEST(Transforms, SetParentKeepsOrResetsTheWorldPose) {
  HeadlessWorld w;
  GameObject* parent = w->CreateGameObject("parent");
  parent->transform().set_position({10, 0, 0});
  parent->transform().set_rotation(Quaternion::Euler(0, 90, 0));
  parent->transform().set_localScale({2, 2, 2});
  GameObject* child = w->CreateGameObject("child");
  child->transform().set_position({10, 0, 4});

  child->transform().SetParent(&parent->transform(), true);
  ExpectNear(child->transform().position(), {10, 0, 4});
  // World (10,0,4) seen from the parent: offset (0,0,4), unrotated by -90 yaw -> (-4,0,0), halved.
  ExpectNear(child->transform().localPosition(), {-2, 0, 0});
  ExpectNear(child->transform().eulerAngles(), {0, 0, 0}, 1e-2f);
  ExpectNear(child->transform().lossyScale(), {1, 1, 1});

  child->transform().SetParent(nullptr, true);
  child->transform().set_localPosition({1, 0, 0});
  child->transform().SetParent(&parent->transform(), false);
  ExpectNear(child->transform().localPosition(), {1, 0, 0});
  // Local (1,0,0) scaled by 2, yawed 90 -> (0,0,-2), plus the parent's position.
  ExpectNear(child->transform().position(), {10, 0, -2});
  ExpectNear(child->transform().forward(), {1, 0, 0});
}

TEST(Transforms, RotateTranslateAndPointConversions) {
  HeadlessWorld w;
  Transform& t = w->CreateGameObject("t")->transform();
  t.Rotate({0, 90, 0});
  t.Translate({0, 0, 1});  // along its own forward, which is now +x
  ExpectNear(t.position(), {1, 0, 0});
  t.Translate({0, 0, 1}, Space::World);
  ExpectNear(t.position(), {1, 0, 1});
  t.Rotate({90, 0, 0}, Space::Self);  // local pitch after the yaw
  ExpectNear(t.forward(), {0, -1, 0});
  ExpectNear(t.InverseTransformPoint(t.TransformPoint({1, 2, 3})), {1, 2, 3});
  GameObject* c = w->CreateGameObject("c", &t);
  EXPECT_EQ(t.Find("c"), &c->transform());
  EXPECT_EQ(t.GetChild(0), &c->transform());
  EXPECT_EQ(t.GetChild(1), nullptr);
  EXPECT_TRUE(w.log().ContainsFragment("child out of bounds"));
  // A parent cycle is refused.
  t.SetParent(&c->transform());
  EXPECT_EQ(t.parent(), nullptr);
}

TEST(Maths, VectorAndScalarHelpers) {
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
  ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
  ExpectNear(Vector3{1e-7f, 0, 0}.normalized(), {0, 0, 0});
  ExpectNear(Vector3{0, 3, 4}.normalized(), {0, 0.6f, 0.8f});
  EXPECT_FLOAT_EQ(Vector3::Distance({0, 0, 0}, {3, 4, 0}), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
  Color red = Color::HSVToRGB(0, 1, 1), cyan = Color::HSVToRGB(0.5f, 1, 1);
  EXPECT_EQ(red, Color(1, 0, 0, 1));
  EXPECT_EQ(cyan, Color(0, 1, 1, 1));
  EXPECT_EQ(Color::FromHex(0xFF8000).ToRGBA8(), 0xFF0080FFu);
}
