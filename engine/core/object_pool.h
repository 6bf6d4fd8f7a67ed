#pragma once
// Where engine objects (game objects, transforms, components) and the lists they keep live:
// blocks of a few fixed sizes cut from 64 KB chunks (which come from 2 MB arenas, each advised to
// be one huge page). A track of thousands of pieces then sits in a few dense runs of memory
// instead of tens of thousands of scattered heap blocks, so building it and freeing it walk
// memory in order and skip the general heap's bookkeeping.
//
// Each chunk marks its free blocks in a bitmap at its head, and a size's next block is always
// its lowest free one (earliest chunk first): every build after a track was freed is laid out
// as the first build was, in build order, however the free walked it. The chunks stay with the
// process (the pool holds what the largest scene needed). Main thread only, like the object id
// table.
//
// A freed block is reused by the next object of its size, which would hide a use after free from
// AddressSanitizer: sanitizer builds (and builds with HH_OBJECT_POOL=0) take every object from the
// ordinary heap instead, where the sanitizer's quarantine catches it. Safe references never rely
// on memory staying put: an id's generation tells a reused slot from the object it named.
#include <cstddef>
#include <vector>

#if !defined(HH_OBJECT_POOL)
#if defined(__SANITIZE_ADDRESS__)
#define HH_OBJECT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HH_OBJECT_POOL 0
#endif
#endif
#endif
#if !defined(HH_OBJECT_POOL)
#define HH_OBJECT_POOL 1
#endif

namespace engine::object_pool {

/// A block of at least `size` bytes, aligned for any object of normal alignment.
void* Allocate(std::size_t size);
/// Returns a block from Allocate with the same `size`.
void Release(void* block, std::size_t size) noexcept;

struct Stats {
  std::size_t blocksInUse = 0;
  std::size_t chunkBytes = 0;  // handed to the size classes, in use or free
  std::size_t arenaBytes = 0;  // held from the heap (the chunks and what is left of the newest arena)
};
/// What the pool holds now (all zero when objects come from the ordinary heap).
Stats CurrentStats();

/// An allocator for the lists objects keep (their components, children, watchers): the lists
/// then sit in the pool next to their owners, in build order, instead of scattered over the heap.
template <class T>
struct Allocator {
  static_assert(alignof(T) <= alignof(std::max_align_t), "pool blocks have normal alignment");
  using value_type = T;
  Allocator() = default;
  template <class U>
  constexpr Allocator(const Allocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Release(p, n * sizeof(T)); }
  template <class U>
  constexpr bool operator==(const Allocator<U>&) const noexcept { return true; }
};

}  // namespace engine::object_pool

namespace engine {
/// A std::vector whose storage comes from the object pool.
template <class T>
using PoolVector = std::vector<T, object_pool::Allocator<T>>;
}  // namespace engine
