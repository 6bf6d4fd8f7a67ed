#include "engine/core/object_pool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/lowest_free_set.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine::object_pool {

#if HH_OBJECT_POOL
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);  // block sizes step by this
constexpr std::size_t kLargestBlock = 1024;                // larger objects use the heap
constexpr std::size_t kClasses = kLargestBlock / kGrain;
constexpr std::size_t kChunkBytes = 64 * 1024;
// Chunks are cut from arenas of one huge page each: a track's objects then sit on a few large
// pages instead of thousands of small ones, and walking them misses the TLB far less.
constexpr std::size_t kArenaBytes = 2 * 1024 * 1024;
static_assert(kArenaBytes % kChunkBytes == 0, "chunks must stay aligned to their size inside an arena");

struct FreeArena {
  void operator()(char* p) const { std::free(p); }
};

// The head of every chunk, followed by one bit per block (set: free) and then the blocks. A
// block's chunk is its address rounded down to the chunk size, so releasing needs no search.
struct ChunkHeader {
  std::uint32_t position;    // in its size class's chunk list
  std::uint32_t freeCount;
  std::uint32_t lowestWord;  // no free bit in the words before this one
  std::uint32_t words;
};
static_assert(sizeof(ChunkHeader) % alignof(std::uint64_t) == 0);

std::uint64_t* FreeBits(ChunkHeader* h) { return reinterpret_cast<std::uint64_t*>(h + 1); }

struct SizeClass {
  std::uint32_t blockBytes = 0;
  std::uint32_t dataOffset = 0;   // from the chunk's start to its first block
  std::uint32_t blocks = 0;       // per chunk
  std::uint64_t reciprocal = 0;   // 2^32 / blockBytes rounded up: offset -> block index
  std::vector<ChunkHeader*> chunks;  // in the order they were cut
  LowestFreeSet withFree;            // positions of the chunks that have a free block
};

struct Pool {
  Pool() {
    for (std::size_t k = 0; k < kClasses; ++k) {
      SizeClass& c = classes[k];
      c.blockBytes = static_cast<std::uint32_t>((k + 1) * kGrain);
      const std::size_t words = (kChunkBytes / c.blockBytes + 63) / 64;
      const std::size_t header = sizeof(ChunkHeader) + words * sizeof(std::uint64_t);
      c.dataOffset = static_cast<std::uint32_t>((header + kGrain - 1) / kGrain * kGrain);
      c.blocks = static_cast<std::uint32_t>((kChunkBytes - c.dataOffset) / c.blockBytes);
      c.reciprocal = ((std::uint64_t{1} << 32) + c.blockBytes - 1) / c.blockBytes;
    }
  }
  std::array<SizeClass, kClasses> classes{};
  std::vector<std::unique_ptr<char, FreeArena>> arenas;
  char* arenaCursor = nullptr;  // the newest arena's chunks not handed out yet
  char* arenaEnd = nullptr;
  Stats stats;
};

Pool& ThePool() {
  // Never destroyed: objects may still be freed by static destructors at exit.
  static Pool* pool = new Pool;
  return *pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

ChunkHeader* NewChunk(Pool& pool, SizeClass& c) {
  if (pool.arenaCursor == pool.arenaEnd) {
    // Aligned to the huge page; every chunk is then aligned to its own size.
    char* arena = static_cast<char*>(std::aligned_alloc(kArenaBytes, kArenaBytes));
    if (!arena) throw std::bad_alloc();
#if defined(__linux__)
    madvise(arena, kArenaBytes, MADV_HUGEPAGE);  // a hint: without huge pages it works as before
#endif
    pool.arenas.emplace_back(arena);
    pool.stats.arenaBytes += kArenaBytes;
    pool.arenaCursor = arena;
    pool.arenaEnd = arena + kArenaBytes;
  }
  auto* h = reinterpret_cast<ChunkHeader*>(pool.arenaCursor);
  pool.arenaCursor += kChunkBytes;
  pool.stats.chunkBytes += kChunkBytes;
  h->position = static_cast<std::uint32_t>(c.chunks.size());
  h->freeCount = c.blocks;
  h->lowestWord = 0;
  h->words = (c.blocks + 63) / 64;
  std::uint64_t* bits = FreeBits(h);
  for (std::uint32_t w = 0; w < h->words; ++w) {
    const std::uint32_t inWord = std::min<std::uint32_t>(64, c.blocks - w * 64);
    bits[w] = inWord == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << inWord) - 1;
  }
  c.withFree.Insert(h->position);
  c.chunks.push_back(h);
  return h;
}

}  // namespace

void* Allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kLargestBlock) return ::operator new(size);
  Pool& pool = ThePool();
  SizeClass& c = pool.classes[ClassOf(size)];
  // The lowest free block of the earliest chunk that has one: after a track is freed the next
  // one is laid out exactly as the first was, in the order it is built, so walking it in that
  // order streams through memory. Reusing the most recently freed block instead scrambled the
  // order a little more with every stage (a 10,000-piece free got 70 % slower in 20 rounds).
  ChunkHeader* h = c.withFree.empty() ? NewChunk(pool, c) : c.chunks[c.withFree.Lowest()];
  std::uint64_t* freeBits = FreeBits(h);
  std::uint32_t w = h->lowestWord;
  while (freeBits[w] == 0) ++w;
  h->lowestWord = w;
  const std::uint64_t bits = freeBits[w];
  freeBits[w] = bits & (bits - 1);
  if (--h->freeCount == 0) c.withFree.Erase(h->position);
  ++pool.stats.blocksInUse;
  const std::size_t index = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
  return reinterpret_cast<char*>(h) + c.dataOffset + index * c.blockBytes;
}

void Release(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size == 0) size = 1;
  if (size > kLargestBlock) {
    ::operator delete(block, size);
    return;
  }
  Pool& pool = ThePool();
  SizeClass& c = pool.classes[ClassOf(size)];
  const auto address = reinterpret_cast<std::uintptr_t>(block);
  auto* h = reinterpret_cast<ChunkHeader*>(address & ~(std::uintptr_t{kChunkBytes} - 1));
  const std::uint64_t offset = address - reinterpret_cast<std::uintptr_t>(h) - c.dataOffset;
  // Exact: the offset is a whole number of blocks below 2^16 and blocks are under 2^11 bytes.
  const auto index = static_cast<std::uint32_t>((offset * c.reciprocal) >> 32);
  assert(index < c.blocks && offset == std::uint64_t{index} * c.blockBytes);
  const std::uint32_t w = index / 64;
  std::uint64_t* freeBits = FreeBits(h);
  assert(!(freeBits[w] >> (index % 64) & 1) && "block released twice");
  freeBits[w] |= std::uint64_t{1} << (index % 64);
  if (h->freeCount++ == 0) c.withFree.Insert(h->position);
  if (w < h->lowestWord) h->lowestWord = w;
  --pool.stats.blocksInUse;
}

Stats CurrentStats() { return ThePool().stats; }

#else

void* Allocate(std::size_t size) { return ::operator new(size); }
void Release(void* block, std::size_t size) noexcept { ::operator delete(block, size); }
Stats CurrentStats() { return {}; }

#endif

}  // namespace engine::object_pool
