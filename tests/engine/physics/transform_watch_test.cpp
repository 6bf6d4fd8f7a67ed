// Transform observers, which the physics uses instead of polling every collider each step: every
// change that moves a watched transform in the world is reported, and nothing else is.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/headless_world.h"

namespace {

using engine::Transform;
using engine::Vector3;

// Counts the change reports that a watched transform sends, so the tests can check both that a
// report comes and that none comes without cause. It is registered by address and therefore has to
// outlive its registration; both tests take it off again before they end.
struct Counter final : engine::TransformObserver {
  int calls = 0;
  void OnTransformChanged(Transform&) override { ++calls; }
};

TEST(TransformWatch, ReportsOwnAncestorAndParentChangesOnly) {
  testing_support::HeadlessWorld w;
  Transform& root = w->CreateGameObject("Root")->transform();
  Transform& mid = w->CreateGameObject("Mid", &root)->transform();
  Transform& leaf = w->CreateGameObject("Leaf", &mid)->transform();
  Transform& sibling = w->CreateGameObject("Sibling", &root)->transform();
  Transform& other = w->CreateGameObject("Other")->transform();
  Counter counter;
  leaf.AddObserver(&counter);

  // Resets the count before the change, so each expectation stands alone, but the hierarchy keeps
  // its changes from line to line and their order matters.
  const auto changes = [&](auto&& change) {
    counter.calls = 0;
    change();
    return counter.calls;
  };
  EXPECT_EQ(changes([&] { leaf.set_localPosition({1, 0, 0}); }), 1);
  EXPECT_EQ(changes([&] { root.set_position({0, 1, 0}); }), 1);
  EXPECT_EQ(changes([&] { mid.set_localScale({2, 2, 2}); }), 1);
  EXPECT_EQ(changes([&] { mid.Rotate({0, 90, 0}); }), 1);
  EXPECT_EQ(changes([&] { sibling.set_position({5, 5, 5}); }), 0);
  EXPECT_EQ(changes([&] { other.set_position({5, 5, 5}); }), 0);
  // At least one, not exactly one: how many reports a reparenting sends is left open. From here on
  // `other` is above the leaf and `root` is not.
  EXPECT_GE(changes([&] { mid.SetParent(&other, false); }), 1);
  EXPECT_EQ(changes([&] { root.set_position({9, 9, 9}); }), 0);  // no longer above it
  EXPECT_EQ(changes([&] { other.set_localPosition({1, 1, 1}); }), 1);
  EXPECT_GE(changes([&] { mid.SetParent(nullptr, false); }), 1);

  leaf.RemoveObserver(&counter);
  EXPECT_EQ(changes([&] { leaf.set_localPosition({3, 0, 0}); }), 0);
  EXPECT_EQ(changes([&] { mid.set_localPosition({3, 0, 0}); }), 0);
}

TEST(TransformWatch, DestroyedWatchedChildLeavesItsParentQuiet) {
  testing_support::HeadlessWorld w;
  engine::GameObject* parent = w->CreateGameObject("Parent");
  engine::GameObject* child = w->CreateGameObject("Child", &parent->transform());
  Counter counter;
  child->transform().AddObserver(&counter);
  child->transform().RemoveObserver(&counter);
  // Adding again after a removal must leave one registration, so the move below counts once and
  // not twice.
  child->transform().AddObserver(&counter);
  parent->transform().set_position({1, 0, 0});
  EXPECT_EQ(counter.calls, 1);
  child->transform().RemoveObserver(&counter);
  // The child goes while its parent lives on, so the parent must drop whatever it kept for passing
  // changes down to it.
  w->DestroyImmediate(child);
  parent->transform().set_position({2, 0, 0});  // must not reach freed memory (sanitizer builds)
  EXPECT_EQ(counter.calls, 1);
}

}  // namespace
