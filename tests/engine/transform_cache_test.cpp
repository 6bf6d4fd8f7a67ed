// World positions, rotations and scales are kept between changes: after any change a kept value
// must be bit for bit what the same tree, changed the same way but never asked before, computes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// root > mid > leaf > tip, and root > side: every level rotated, scaled and offset, so a value
// kept from before a change cannot pass for the new one by accident.
struct Tree {
  // Each Tree has a world of its own, so two of them can go through the same change without
  // touching each other. The pointers below belong to that world and are good for as long as the
  // Tree lives.
  HeadlessWorld w;
  Transform* root;
  Transform* mid;
  Transform* leaf;
  Transform* tip;
  Transform* side;

  // Parents are made before their children, since Make needs the parent's pointer. The numbers are
  // the same for each Tree, which is what lets two trees be compared bit for bit.
  Tree() {
    root = Make("root", nullptr, {1, 2, 3}, {10, 20, 30}, {2, 2, 2});
    mid = Make("mid", root, {0.5f, -1, 4}, {-15, 40, 5}, {1, 0.5f, 3});
    leaf = Make("leaf", mid, {3, 0.25f, -2}, {70, 0, -25}, {0.75f, 1.5f, 1});
    tip = Make("tip", leaf, {-1, 1, 1}, {5, 5, 5}, {1, 1, 1});
    side = Make("side", root, {-3, 2, 0}, {0, -60, 12}, {1.25f, 1, 0.5f});
  }
  // A null parent makes a root. The object is parented first and its values are written as local
  // ones, so they mean the same whatever the parent's pose.
  Transform* Make(const char* name, Transform* parent, Vector3 p, Vector3 euler, Vector3 s) {
    Transform* t = &w->CreateGameObject(name, parent)->transform();
    t->set_localPosition(p);
    t->set_localEulerAngles(euler);
    t->set_localScale(s);
    return t;
  }
  // The order is fixed, so the same index names the same place in two trees, even after a change
  // has reparented one of them.
  std::vector<Transform*> all() const { return {root, mid, leaf, tip, side}; }
};

std::uint32_t Bits(float f) { return Transform::Bits(f); }

// The bits are compared as integers, which leaves no room for rounding; the floats are printed
// beside them to make a failure readable.
void ExpectSameBits(Vector3 a, Vector3 b, const std::string& what) {
  EXPECT_EQ(Bits(a.x), Bits(b.x)) << what << " x: " << a.x << " vs " << b.x;
  EXPECT_EQ(Bits(a.y), Bits(b.y)) << what << " y: " << a.y << " vs " << b.y;
  EXPECT_EQ(Bits(a.z), Bits(b.z)) << what << " z: " << a.z << " vs " << b.z;
}

// This is stricter than comparing orientations: q and -q turn things the same way but fail here.
void ExpectSameBits(Quaternion a, Quaternion b, const std::string& what) {
  ExpectSameBits(Vector3{a.x, a.y, a.z}, Vector3{b.x, b.y, b.z}, what);
  EXPECT_EQ(Bits(a.w), Bits(b.w)) << what << " w";
}

// Reads two transforms in five ways and compares the answers. Passing the same transform twice is
// a way to read it, so that its world values get kept, without a second tree.
void ExpectSame(const Transform& t, const Transform& copy, const std::string& what) {
  const std::string name = what + " / " + t.gameObject().name();
  ExpectSameBits(t.position(), copy.position(), name + " position");
  ExpectSameBits(t.rotation(), copy.rotation(), name + " rotation");
  ExpectSameBits(t.lossyScale(), copy.lossyScale(), name + " lossyScale");
  ExpectSameBits(t.TransformPoint({1, 2, 3}), copy.TransformPoint({1, 2, 3}), name + " TransformPoint");
  ExpectSameBits(t.InverseTransformPoint({1, 2, 3}), copy.InverseTransformPoint({1, 2, 3}),
                 name + " InverseTransformPoint");
}

// The change reaches its transforms through the Tree it is given, so one entry can be applied to
// several trees in turn.
struct Change {
  const char* name;
  std::function<void(Tree&)> apply;
};

// The table is built on the first call and shared by the tests. Changes to leaf must reach tip,
// those to mid and root must come down through more levels, and the reparenting ones swap the
// ancestors themselves. The last two leave every world value where it was.
const std::vector<Change>& Changes() {
  static const std::vector<Change> changes = {
      {"own local position", [](Tree& t) { t.leaf->set_localPosition({9, 8, 7}); }},
      {"own local rotation", [](Tree& t) { t.leaf->set_localRotation(Quaternion::Euler({1, 2, 3})); }},
      {"own local euler angles", [](Tree& t) { t.leaf->set_localEulerAngles({30, 0, 90}); }},
      {"own local scale", [](Tree& t) { t.leaf->set_localScale({3, 3, 0.5f}); }},
      {"own world position", [](Tree& t) { t.leaf->set_position({-4, 4, 4}); }},
      {"own world rotation", [](Tree& t) { t.leaf->set_rotation(Quaternion::Euler({0, 45, 0})); }},
      {"parent's position", [](Tree& t) { t.mid->set_localPosition({0, 0, 0}); }},
      {"parent's rotation", [](Tree& t) { t.mid->Rotate({0, 10, 0}); }},
      {"parent's scale", [](Tree& t) { t.mid->set_localScale({4, 1, 1}); }},
      {"grandparent's world rotation", [](Tree& t) { t.root->Rotate({5, 0, 0}, Space::World); }},
      {"grandparent translated", [](Tree& t) { t.root->Translate({1, 1, 1}); }},
      {"a look at", [](Tree& t) { t.mid->LookAt(Vector3{10, -3, 2}); }},
      {"reparented keeping local values", [](Tree& t) { t.leaf->SetParent(t.side, false); }},
      {"reparented keeping the world pose", [](Tree& t) { t.leaf->SetParent(t.side, true); }},
      {"made a root keeping the world pose", [](Tree& t) { t.leaf->SetParent(nullptr, true); }},
      {"made a root keeping local values", [](Tree& t) { t.mid->SetParent(nullptr, false); }},
      {"deactivated (nothing moves)", [](Tree& t) { t.mid->gameObject().SetActive(false); }},
      {"the same value written again", [](Tree& t) { t.mid->set_localPosition(t.mid->localPosition()); }},
  };
  return changes;
}

// The kept affine maps are allowed a float's rounding against the chain walk, relative to the
// size of the coordinates involved.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
  // The 1 keeps the tolerance above zero near the origin; a point of magnitude 99 is allowed 1e-5
  // x 100 = 0.001 on each axis.
  const float tolerance = 1e-5f * (1.0f + a.magnitude());
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

void ExpectMapsAgree(const Transform& t, const std::string& what) {
  const std::string name = what + " / " + t.gameObject().name();
  // The zero vector shows the offset of the map by itself, while the other two points bring in its
  // rotation and scale.
  for (Vector3 p : {Vector3{1, 2, 3}, Vector3{-40, 0.5f, 12}, Vector3{}}) {
    ExpectNear(t.localToWorldMatrix().Apply(p), t.TransformPoint(p), name + " local to world");
    ExpectNear(t.worldToLocalMatrix().Apply(p), t.InverseTransformPoint(p), name + " world to local");
  }
}

}  // namespace

TEST(TransformCache, EveryChangeThatMovesATransformReachesItsKeptWorldValues) {
  for (const Change& c : Changes()) {
    SCOPED_TRACE(c.name);
    Tree asked, fresh;
    for (Transform* x : asked.all()) ExpectSame(*x, *x, "before");  // fills every kept value
    // Both trees get the same change, but the test has read world values from asked alone. A value
    // that outlived the change in asked therefore differs from the one fresh works out now.
    c.apply(asked);
    c.apply(fresh);
    for (std::size_t i = 0; i < asked.all().size(); ++i) ExpectSame(*asked.all()[i], *fresh.all()[i], c.name);
  }
}

TEST(TransformCache, ASubtreeMovedTwiceAndQueriedBetweenStaysCurrent) {
  // A tween's pattern: read, write, read the children, write again in the same frame.
  auto move = [](Tree& t) {
    // This reads mid in both trees, as the write depends on it. The difference between them is
    // tip, which fresh is not asked for until the end.
    Vector3 p = t.mid->position();
    p.x += 0.37f;
    t.mid->set_position(p);
  };
  auto turn = [](Tree& t, int i) {
    // The turn is multiplied on the left, so it is about the world's y axis. The steps are 0, 7,
    // 14, 21 and 28 degrees, 70 in total.
    t.root->set_rotation(Quaternion::Euler({0, 7.0f * static_cast<float>(i), 0}) * t.root->rotation());
  };
  Tree asked, fresh;
  for (int i = 0; i < 5; ++i) {
    move(asked);
    move(fresh);
    // The tip is the deepest transform, so its world values depend on the whole chain. Reading it
    // after each write means the next write has to outdate values that were current a moment ago.
    ExpectSame(*asked.tip, *asked.tip, "filling");
    turn(asked, i);
    turn(fresh, i);
    ExpectSame(*asked.tip, *asked.tip, "filling");
  }
  for (std::size_t i = 0; i < asked.all().size(); ++i) ExpectSame(*asked.all()[i], *fresh.all()[i], "after");
}

TEST(TransformCache, TheKeptAffineMapsAgreeWithTheChainWalksAfterEveryChange) {
  for (const Change& c : Changes()) {
    SCOPED_TRACE(c.name);
    // One tree is enough here, because the matrix and the point functions are two ways to ask the
    // same transform.
    Tree tree;
    for (Transform* x : tree.all()) ExpectMapsAgree(*x, "before");  // fills the kept maps
    c.apply(tree);
    for (Transform* x : tree.all()) ExpectMapsAgree(*x, c.name);
  }
}

TEST(TransformCache, AnAxisScaledToZeroMapsBackToZeroAsTheChainWalkDoes) {
  Tree tree;
  // A y scale of zero has no inverse. The leaf and the tip inherit the flattened axis from mid, so
  // they are checked along with it.
  tree.mid->set_localScale({1, 0, 3});
  for (Transform* x : {tree.mid, tree.leaf, tree.tip}) {
    const Vector3 back = x->worldToLocalMatrix().Apply({4, 5, 6});
    // This check has to stand beside ExpectNear: an infinite coordinate would make the tolerance
    // there infinite too, and the comparison could then pass.
    EXPECT_TRUE(std::isfinite(back.x) && std::isfinite(back.y) && std::isfinite(back.z)) << x->gameObject().name();
    ExpectNear(back, x->InverseTransformPoint({4, 5, 6}), x->gameObject().name());
  }
}
