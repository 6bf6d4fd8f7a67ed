/*
 * Keeps shared templates in a map by name and hands out shared pointers to them.
 */
#include "engine/core/resources.h"

#include "engine/core/debug.h"

namespace engine {

void Resources::Register(PrefabPtr prefab) {
  if (!prefab) return;
  // The key is copied from the name before the assignment empties prefab.
  prefabs_[prefab->name()] = std::move(prefab);
}

PrefabPtr Resources::Load(std::string_view name) const {
  auto it = prefabs_.find(name);
  if (it == prefabs_.end()) {
    Debug::LogWarning(fmt::format("Resources: no template named '{}'", name));
    return nullptr;
  }
  return it->second;
}

bool Resources::Contains(std::string_view name) const { return prefabs_.find(name) != prefabs_.end(); }

}  // namespace engine
