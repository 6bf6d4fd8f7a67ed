// Where objects live: the lowest-first free sets behind ids and pool blocks, and the order in
// which freed memory and ids come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "engine/core/lowest_free_set.h"
#include "engine/core/object_pool.h"
#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

TEST(LowestFreeSet, HandsOutTheLowestIndexAcrossWordAndSummaryBoundaries) {
  // 63/64 cross a word, 4095/4096 a summary word; 70000 grows both tables at once.
  const std::vector<std::uint32_t> indices{70000, 4096, 64, 0, 4095, 63, 1, 200000};
  LowestFreeSet set;
  for (std::uint32_t i : indices) set.Insert(i);
  EXPECT_EQ(set.size(), indices.size());
  EXPECT_TRUE(set.contains(4095));
  EXPECT_FALSE(set.contains(65));
  EXPECT_FALSE(set.contains(1u << 30)) << "far past the table is simply absent";

  set.Erase(64);
  EXPECT_FALSE(set.contains(64));
  std::vector<std::uint32_t> taken;
  while (set.size() > 3) taken.push_back(set.TakeLowest());
  EXPECT_EQ(taken, (std::vector<std::uint32_t>{0, 1, 63, 4095}));

  // A free index below the ones taken comes first again, then the rest in order.
  set.Insert(5);
  EXPECT_EQ(set.Lowest(), 5u);
  EXPECT_EQ(set.TakeLowest(), 5u);
  EXPECT_EQ(set.TakeLowest(), 4096u);
  EXPECT_EQ(set.TakeLowest(), 70000u);
  EXPECT_EQ(set.TakeLowest(), 200000u);
  EXPECT_TRUE(set.empty());

  // Emptied and refilled, the summary still finds what lies past the old lowest word.
  set.Insert(130000);
  set.Insert(129999);
  EXPECT_EQ(set.TakeLowest(), 129999u);
  EXPECT_EQ(set.TakeLowest(), 130000u);
}

TEST(ObjectPool, FreedBlocksComeBackLowestFirstSoARebuildIsLaidOutAsTheFirstBuild) {
  if (!HH_OBJECT_POOL) GTEST_SKIP() << "objects come from the ordinary heap in this build";
  const object_pool::Stats before = object_pool::CurrentStats();
  // Sizes from every part of the range, and one past it (the ordinary heap).
  for (std::size_t size : {std::size_t{1}, std::size_t{24}, std::size_t{184}, std::size_t{280}, std::size_t{1024},
                           std::size_t{1025}}) {
    SCOPED_TRACE(size);
    // Enough blocks to fill several chunks.
    const std::size_t count = 3 * 64 * 1024 / std::min<std::size_t>(size, 1024) + 7;
    std::vector<void*> first;
    for (std::size_t i = 0; i < count; ++i) first.push_back(object_pool::Allocate(size));
    // Blocks never overlap.
    std::vector<char*> sorted(first.size());
    std::transform(first.begin(), first.end(), sorted.begin(), [](void* p) { return static_cast<char*>(p); });
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i) ASSERT_GE(sorted[i] - sorted[i - 1], static_cast<std::ptrdiff_t>(size));
    for (void* p : first) std::memset(p, 0xA5, size);

    // Freed in a scrambled order (a destroy walks the hierarchy, not the build order) ...
    std::vector<void*> scrambled = first;
    std::shuffle(scrambled.begin(), scrambled.end(), std::mt19937(7));
    for (void* p : scrambled) object_pool::Release(p, size);
    // ... the next build gets the same blocks in the order the first one did.
    std::vector<void*> second;
    for (std::size_t i = 0; i < count; ++i) second.push_back(object_pool::Allocate(size));
    if (size <= 1024) {
      EXPECT_EQ(second, first);
    }
    for (void* p : second) object_pool::Release(p, size);
  }
  EXPECT_EQ(object_pool::CurrentStats().blocksInUse, before.blocksInUse);
}

TEST(ObjectPool, ListsInThePoolBehaveAsOrdinaryVectors) {
  PoolVector<int> small;
  for (int i = 0; i < 1000; ++i) small.push_back(i);  // grows past the pool's largest block
  small.erase(small.begin() + 10, small.end() - 10);
  ASSERT_EQ(small.size(), 20u);
  EXPECT_EQ(small[9], 9);
  EXPECT_EQ(small[10], 990);
  PoolVector<int> copy = small;
  small.clear();
  small.shrink_to_fit();
  EXPECT_EQ(copy.back(), 999);
}

TEST(ObjectIds, IdsFreedInAnyOrderAreHandedOutInCreationOrder) {
  HeadlessWorld w;
  std::vector<GameObject*> built;
  for (int i = 0; i < 300; ++i) built.push_back(w->CreateGameObject("Piece"));
  std::set<std::uint32_t> freedIndices;
  std::shuffle(built.begin(), built.end(), std::mt19937(3));
  for (GameObject* go : built) {
    freedIndices.insert(go->id().index);
    freedIndices.insert(go->transform().id().index);
    w->Destroy(go);
  }
  w.StepFrame();

  std::vector<std::uint32_t> fresh;
  for (int i = 0; i < 300; ++i) {
    GameObject* go = w->CreateGameObject("Fresh");
    // The transform is made first, then its object.
    fresh.push_back(go->transform().id().index);
    fresh.push_back(go->id().index);
  }
  EXPECT_TRUE(std::is_sorted(fresh.begin(), fresh.end())) << "the lowest free id first";
  // Other tests in this process may have left lower slots free, but no id is made new while a
  // freed one is waiting.
  EXPECT_LE(fresh.back(), *freedIndices.rbegin());
}
