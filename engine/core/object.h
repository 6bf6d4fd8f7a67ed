#pragma once
// Every engine object has an id (slot index + generation). Ids resolve through one table, so a
// reference kept across frames can tell that its object is gone: the slot's generation is bumped
// when the object dies, and a stale id never matches again even after the slot is reused.
//
// The table is shared by every World in the process (ids never collide between worlds), which is
// what lets a game manager's class-wide accessor return null once its world has been torn down.
// It is used from the main thread only.
#include <cstdint>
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

  ObjectId id() const { return id_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  /// The live object with this id, or null.
  static Object* Resolve(ObjectId id);
  /// Number of live objects in the process (for tests and leak checks).
  static std::size_t LiveCount();

 private:
  ObjectId id_;
  std::string name_;
};

}  // namespace engine
