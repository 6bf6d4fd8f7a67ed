#include "engine/core/object.h"

#include "engine/core/game_object.h"
#include "engine/core/lowest_free_set.h"
#include "engine/core/object_pool.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct ObjectTable {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: index 0 is null
  // Lowest first: a track built after one was freed gets its ids in build order, so the walks
  // that resolve them read the table in order.
  LowestFreeSet freeSlots;
  std::size_t live = 0;
};

ObjectTable& Table() {
  static ObjectTable table;
  return table;
}

}  // namespace

Object::Object() {
  ObjectTable& t = Table();
  std::uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.TakeLowest();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  ObjectTable& t = Table();
  Slot& slot = t.slots[id_.index];
  slot.object = nullptr;
  // Generation 0 is never used, so a wrapped counter cannot match a zeroed id.
  if (++slot.generation == 0) slot.generation = 1;
  t.freeSlots.Insert(id_.index);
  --t.live;
}

const std::string& Object::name() const {
  if (isGameObject()) return static_cast<const GameObject*>(this)->name();
  static const std::string none;
  return none;
}

Object* Object::Resolve(ObjectId id) {
  if (!id) return nullptr;
  ObjectTable& t = Table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return Table().live; }

void* Object::operator new(std::size_t size) { return object_pool::Allocate(size); }

void Object::operator delete(void* block, std::size_t size) noexcept { object_pool::Release(block, size); }

}  // namespace engine
