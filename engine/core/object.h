#pragma once
// Every engine object has an id (slot index + generation). Ids resolve through one table, so a
// reference kept across frames can tell that its object is gone: the slot's generation is bumped
// when the object dies, and a stale id never matches again even after the slot is reused.
//
// The table is shared by every World in the process (ids never collide between worlds), which is
// what lets a game manager's class-wide accessor return null once its world has been torn down.
// It is used from the main thread only.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;  // 0 is the null id
  std::uint32_t generation = 0;

  constexpr explicit operator bool() const { return index != 0; }
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr auto operator<=>(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects live in the engine's object pool (object_pool.h); over-aligned ones on the heap.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* block, std::size_t size, std::align_val_t align) noexcept {
    ::operator delete(block, size, align);
  }

  ObjectId id() const { return id_; }
  /// A game object's name; components have none of their own (empty). Only game objects carry
  /// the string: a long track has half a million components, and 32 bytes each adds up.
  const std::string& name() const;

  /// What kind of engine object this is: the loop asks for every object it frees or wakes.
  bool isGameObject() const { return kind_ == Kind::GameObject; }
  bool isComponent() const { return kind_ == Kind::Component; }

  /// The live object with this id, or null.
  static Object* Resolve(ObjectId id);
  /// Number of live objects in the process (for tests and leak checks).
  static std::size_t LiveCount();

 protected:
  enum class Kind : std::uint8_t { Other, GameObject, Component };
  explicit Object(Kind kind) : Object() { kind_ = kind; }

 private:
  ObjectId id_;
  Kind kind_ = Kind::Other;
};

}  // namespace engine
