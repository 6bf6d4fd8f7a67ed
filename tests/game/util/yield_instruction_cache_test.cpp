/*
 * Checks a cache that hands out the same wait object for the same duration, which is why the tests
 * compare addresses as well as seconds. A NaN duration gets the zero wait and a log line, and one
 * object can serve a coroutine's waits one after another.
 */
#include "game/util/yield_instruction_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/headless_world.h"

namespace {

using game::YieldInstructionCache;

TEST(YieldInstructionCache, HandsOutOneSharedWaitPerDuration) {
  // The reference is held while later calls add entries, so an entry must stay at its address.
  const engine::WaitForSeconds& two = YieldInstructionCache::WaitForSeconds(2.0f);
  EXPECT_EQ(&YieldInstructionCache::WaitForSeconds(2.0f), &two);
  EXPECT_EQ(two.seconds, 2.0f);
  const engine::WaitForSeconds& twoAndAHalf = YieldInstructionCache::WaitForSeconds(2.5f);
  EXPECT_NE(&twoAndAHalf, &two);
  EXPECT_EQ(twoAndAHalf.seconds, 2.5f);
  // Keys are compared exactly: the next float after 2 is another entry.
  EXPECT_NE(&YieldInstructionCache::WaitForSeconds(std::nextafter(2.0f, 3.0f)), &two);
  // -0.0f equals 0.0f though their bits differ, so keys compared by value share one entry.
  EXPECT_EQ(&YieldInstructionCache::WaitForSeconds(-0.0f), &YieldInstructionCache::WaitForSeconds(0.0f));

  const engine::WaitForSecondsRealtime& realTwo = YieldInstructionCache::WaitForSecondsRealtime(2.0f);
  EXPECT_EQ(&YieldInstructionCache::WaitForSecondsRealtime(2.0f), &realTwo);
  EXPECT_EQ(realTwo.seconds, 2.0f);
}

TEST(YieldInstructionCache, ANaNDurationIsRefusedAsAZeroWait) {
  testing_support::HeadlessWorld world;
  const engine::WaitForSeconds& wait = YieldInstructionCache::WaitForSeconds(std::numeric_limits<float>::quiet_NaN());
  // NaN is not equal even to itself, so a lookup by equality could never find an entry stored
  // under it.
  EXPECT_EQ(&wait, &YieldInstructionCache::WaitForSeconds(0.0f));
  EXPECT_TRUE(world.log().ContainsFragment("YieldInstructionCache.WaitForSeconds: the duration is not a number"));
}

class Waiter : public engine::Behaviour {
 public:
  int steps = 0;
  engine::Routine Run() {
    const engine::WaitForSeconds& wait = YieldInstructionCache::WaitForSeconds(0.5f);
    for (;;) {
      co_await wait;
      ++steps;
    }
  }
};

TEST(YieldInstructionCache, RoutinesCanWaitOnTheSharedObjects) {
  testing_support::HeadlessWorld world;
  auto* waiter = world->CreateGameObject("Waiter")->AddComponent<Waiter>();
  waiter->StartCoroutine(waiter->Run());

  // The checks fall at about 0.45, 0.55 and 1.05 s, on either side of the first 0.5 s wait and
  // just after the second.
  world.StepSeconds(0.45);
  EXPECT_EQ(waiter->steps, 0);
  world.StepSeconds(0.1);
  EXPECT_EQ(waiter->steps, 1);
  world.StepSeconds(0.5);
  EXPECT_EQ(waiter->steps, 2) << "the same object serves every wait";
}

}  // namespace
