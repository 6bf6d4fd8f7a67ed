// Ids, generations and safe references.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/object_pool.h"
#include "engine/tween/tweens.h"
#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

// Keeps an id and a Ref past their object's death, forces the slot into use again, then resolves
// both. The index alone would now lead to a live object, so the generation is what tells them
// apart.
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
  // Each pass takes two ids, one for the object and one for its transform, and either may land on
  // the old index. The loop is bounded, so the check on `reused` below is what proves the
  // generation comparison really ran.
  for (int i = 0; i < 8 && !reused; ++i) {
    GameObject* b = w->CreateGameObject("b");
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
  // An index of 16777215 lies far beyond the few slots used here, and must resolve to null just as
  // the default id does.
  EXPECT_EQ(Object::Resolve(ObjectId{0xFFFFFFu, 1}), nullptr);
}

namespace {

struct Ticker : Behaviour {
  std::shared_ptr<int> ticks;
};

// The counter is taken by value, so the coroutine holds its own share and the test can read it
// after the behaviours are gone. The loop has no exit: only the end of its behaviour stops the
// counting.
Routine Ticking(std::shared_ptr<int> ticks) {
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

}  // namespace

// A freed object's memory and id slot go to the next objects built (pooled builds hand the same
// blocks straight back): references, routines and tweens of the old ones must not reach them.
TEST(ObjectIds, NothingThatNamedAFreedObjectReachesTheObjectBuiltInItsPlace) {
  HeadlessWorld w;
  auto ticks = std::make_shared<int>(0);
  std::vector<Ref<GameObject>> oldObjects;
  std::vector<Ref<Transform>> oldTransforms;
  std::vector<Ref<Ticker>> oldTickers;
  std::set<const void*> oldAddresses;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = w->CreateGameObject("Piece");
    auto* ticker = go->AddComponent<Ticker>();
    ticker->StartCoroutine(Ticking(ticks));
    tween::DOMoveX(go->transform(), 10.0f, 10.0f);
    oldObjects.emplace_back(go);
    oldTransforms.emplace_back(&go->transform());
    oldTickers.emplace_back(ticker);
    // Kept as plain addresses for comparison only; they are not dereferenced once the objects are
    // freed.
    oldAddresses.insert({go, &go->transform(), ticker});
  }
  w.StepFrame();
  for (auto& go : oldObjects) w->Destroy(go.get());
  w.StepFrame();
  // Read after the frame that frees the objects, so a tick made during that frame is not mistaken
  // for a late one.
  const int ticksWhenFreed = *ticks;

  std::vector<GameObject*> fresh;
  int inOldPlace = 0;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = w->CreateGameObject("Fresh");
    auto* ticker = go->AddComponent<Ticker>();
    fresh.push_back(go);
    for (const void* p : {static_cast<const void*>(go), static_cast<const void*>(&go->transform()),
                          static_cast<const void*>(ticker)})
      inOldPlace += static_cast<int>(oldAddresses.count(p));
  }
  // The ordinary heap gives no promise about reusing addresses, so only a pooled build can demand
  // a match.
  if (HH_OBJECT_POOL) {
    EXPECT_GT(inOldPlace, 0) << "the pool reuses freed blocks";
  }
  // Gives a leftover routine or tween five frames in which to show itself.
  w.StepFrames(5);

  for (std::size_t i = 0; i < oldObjects.size(); ++i) {
    EXPECT_EQ(oldObjects[i].get(), nullptr);
    EXPECT_EQ(oldTransforms[i].get(), nullptr);
    EXPECT_EQ(oldTickers[i].get(), nullptr);
  }
  EXPECT_EQ(*ticks, ticksWhenFreed) << "the routines ended with their behaviours";
  for (GameObject* go : fresh) {
    EXPECT_EQ(go->transform().position().x, 0.0f) << "no old tween moves a new object";
    EXPECT_EQ(tween::DOKill(go->transform()), 0);
  }
  EXPECT_EQ(TweenSystem::Of(w.world()).ActiveCount(), 0);
}

TEST(ObjectIds, ReferencesGoNullWhenTheirWorldIsTornDown) {
  // Declared outside the block so that it outlives the world, which is destroyed at the closing
  // brace.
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
  // Round is the second base, so its part of a Ball starts at another address than the Ball
  // itself. A remembered answer must give back the adjusted pointer, which is why the same lookup
  // is made twice below.
  struct Ball : Shape, Round {};
  HeadlessWorld w;
  GameObject* go = w->CreateGameObject("thing");
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr);
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr) << "a remembered miss";
  auto* ball = go->AddComponent<Ball>();
  EXPECT_EQ(go->GetComponent<Shape>(), ball) << "adding a component forgets the miss";
  EXPECT_EQ(go->GetComponent<Round>(), static_cast<Round*>(ball)) << "an interface at an offset";
  EXPECT_EQ(go->GetComponent<Round>(), static_cast<Round*>(ball));
  // Lookup stops finding the component at once, before the frame ends, whereas a Ref keeps
  // pointing at it until it is freed.
  w->Destroy(ball);
  EXPECT_EQ(go->GetComponent<Shape>(), nullptr) << "marked for destruction";
  w.StepFrame();
  EXPECT_EQ(go->GetComponent<Round>(), nullptr);
  auto* second = go->AddComponent<Ball>();
  EXPECT_EQ(go->GetComponent<Shape>(), second);
}
