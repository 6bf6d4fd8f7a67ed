#include "engine/core/object_pool.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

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

struct FreeArena {
  void operator()(char* p) const { std::free(p); }
};

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* cursor = nullptr;  // the untouched rest of the newest chunk
  char* end = nullptr;
};

struct Pool {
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

}  // namespace

void* Allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kLargestBlock) return ::operator new(size);
  Pool& pool = ThePool();
  SizeClass& c = pool.classes[ClassOf(size)];
  ++pool.stats.blocksInUse;
  if (FreeBlock* block = c.free) {
    c.free = block->next;
    // The list is a chain through blocks freed long ago: fetching the next one now hides its
    // cache miss behind the construction of this one (a track build takes thousands in a row).
    __builtin_prefetch(c.free, 1);
    return block;
  }
  const std::size_t blockBytes = (ClassOf(size) + 1) * kGrain;
  if (!c.cursor || static_cast<std::size_t>(c.end - c.cursor) < blockBytes) {
    if (pool.arenaCursor == pool.arenaEnd) {
      // Aligned to the huge page; every chunk and block size is a multiple of max_align_t.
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
    c.cursor = pool.arenaCursor;
    c.end = c.cursor + kChunkBytes;
    pool.arenaCursor += kChunkBytes;
    pool.stats.chunkBytes += kChunkBytes;
  }
  void* block = c.cursor;
  c.cursor += blockBytes;
  return block;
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
  c.free = ::new (block) FreeBlock{c.free};
  --pool.stats.blocksInUse;
}

Stats CurrentStats() { return ThePool().stats; }

#else

void* Allocate(std::size_t size) { return ::operator new(size); }
void Release(void* block, std::size_t size) noexcept { ::operator delete(block, size); }
Stats CurrentStats() { return {}; }

#endif

}  // namespace engine::object_pool
