/*
 * Answers name lookups from an index of references that one depth-first walk fills for all names
 * asked so far. Find renews the index when it is out of date, then judges activity at the moment
 * of the call. Paths and names with several active objects go to the world's own search.
 */
#include "game/bot/screen_buttons.h"

#include <algorithm>

namespace game {

bool ScreenButtons::Current(const engine::World& world) const {
  return scene_ == world.sceneManager.GetActiveScene().handle && objectCount_ == world.objectCount();
}

void ScreenButtons::Walk(engine::World& world) {
  ++walks_;
  scene_ = world.sceneManager.GetActiveScene().handle;
  objectCount_ = world.objectCount();
  for (Named& n : names_) n.objects.clear();
  // Roots and children are pushed in reverse, so the first one is popped first and the lists end
  // up in hierarchy order.
  std::vector<engine::GameObject*> stack(world.roots().rbegin(), world.roots().rend());
  while (!stack.empty()) {
    engine::GameObject* go = stack.back();
    stack.pop_back();
    for (Named& n : names_)
      if (go->name() == n.name) n.objects.emplace_back(go);
    const auto& kids = go->transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
}

engine::GameObject* ScreenButtons::Find(engine::World& world, std::string_view name) {
  if (name.find('/') != std::string_view::npos) return world.Find(name);
  auto named = std::find_if(names_.begin(), names_.end(), [name](const Named& n) { return n.name == name; });
  if (named == names_.end()) {
    names_.push_back({std::string(name), {}});
    Walk(world);
    // The push may have moved the vector's storage, so the iterator is taken afresh. Walk itself
    // only refills the object lists and leaves the iterator valid.
    named = names_.end() - 1;
  } else if (!Current(world)) {
    Walk(world);
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    engine::GameObject* shown = nullptr;
    int active = 0;
    bool dead = false;
    for (const engine::Ref<engine::GameObject>& ref : named->objects) {
      engine::GameObject* go = ref.get();
      if (!go) {
        dead = true;
        continue;
      }
      if (!go->activeInHierarchy() || go->destroyPending()) continue;
      if (active++ == 0) shown = go;
    }
    // A destroyed object can go unnoticed by the count when another was created, so a dead
    // reference forces one new walk and a second pass.
    if (dead && attempt == 0) {
      Walk(world);
      continue;
    }
    return active > 1 ? world.Find(name) : shown;
  }
  return nullptr;
}

}  // namespace game
