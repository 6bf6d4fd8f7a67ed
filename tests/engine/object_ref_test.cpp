// Ids, generations and safe references.
#include <gtest/gtest.h>

#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

// Checks that ids and Refs stop resolving once their object is gone, and that component lookups
// keep up with what is attached. An id pairs a slot index with a generation, so a new object in a
// reused slot does not bring an old id back to life. Destroy takes effect when a frame is stepped,
// while DestroyImmediate acts at once.
TEST(ObjectIds, AStaleIdStaysInvalidAfterItsSlotIsReused) {
  HeadlessWorld w;
  GameObject* a = w->CreateGameObject("a");
  ObjectId old = a->id();
  Ref<GameObject> ref(a);
  w->DestroyImmediate(a);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Object::Resolve(old), nullptr);
  // Destroying frees the slot; the next objects reuse it with a new generation.
  bool reused = false;
  for (int i = 0; i < 8 && !reused; ++i) {
    GameObject* b = w->CreateGameObject("b");
    // Each new object takes ids for itself and its transform, and either may land in the freed
    // slot. The loop allows several tries, so the test does not depend on the order in which slots
    // are reused.
    for (ObjectId fresh : {b->id(), b->transform().id()}) {
      if (fresh.index != old.index) continue;
      reused = true;
      EXPECT_NE(fresh.generation, old.generation);
    }
  }
  EXPECT_TRUE(reused);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Object::Resolve(old), nullptr);
  EXPECT_EQ(Object::Resolve(ObjectId{}), nullptr);
  EXPECT_EQ(Object::Resolve(ObjectId{0xFFFFFFu, 1}), nullptr);
}

TEST(ObjectIds, ReferencesGoNullWhenTheirWorldIsTornDown) {
  // Declared outside the block so that it outlives the world it points into.
  Ref<Transform> ref;
  {
    HeadlessWorld w;
    ref = &w->CreateGameObject("a")->transform();
    EXPECT_TRUE(ref);
  }
  EXPECT_FALSE(ref);
}

TEST(ObjectIds, ComponentReferencesFollowTheirObject) {
  HeadlessWorld w;
  struct Thing : Behaviour {};
  GameObject* go = w->CreateGameObject("a");
  Ref<Thing> thing(go->AddComponent<Thing>());
  Ref<Component> asBase = thing;
  EXPECT_EQ(asBase.get(), thing.get());
  w->Destroy(go);
  EXPECT_TRUE(thing) << "alive until the phase ends";
  w.StepFrame();
  EXPECT_FALSE(thing);
  EXPECT_FALSE(asBase);
}

TEST(ComponentLookup, RememberedAnswersFollowAddsAndDestroys) {
  struct Shape : Behaviour {};
  struct Round {
    virtual ~Round() = default;
  };
  // Round is a second base, so its address inside a Ball can differ from the Ball's own. Lookup
  // must return the adjusted pointer, both the first time and when the answer is remembered.
  struct Ball : Shape, Round {};
  HeadlessWorld w;
  GameObject* go = w->CreateGameObject("thing");
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr) << "a remembered miss";
  auto* ball = go->AddComponent<Ball>();
  EXPECT_EQ(go->GetComponent<Shape>(), ball) << "adding a component forgets the miss";
  EXPECT_EQ(go->GetComponent<Round>(), static_cast<Round*>(ball)) << "an interface at an offset";
  EXPECT_EQ(go->GetComponent<Round>(), static_cast<Round*>(ball));
  w->Destroy(ball);
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr) << "marked for destruction";
  w.StepFrame();
  EXPECT_EQ(go->GetComponent<Round>(), nullptr);
  // The lookups above ended in misses, so adding a new Ball must make lookup find it again.
  auto* second = go->AddComponent<Ball>();
  EXPECT_EQ(go->GetComponent<Shape>(), second);
}
