#include "game/trading/object_template.h"

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace game {

engine::GameObject* MakeTemplateObject(engine::World& world, engine::PrefabPtr prefab, engine::Transform* parent) {
  // The name is read from the prefab before the pointer is moved into the component below.
  engine::GameObject* go = world.CreateGameObject(prefab ? prefab->name() + "Template" : "Template", parent);
  go->SetActive(false);
  go->AddComponent<ObjectTemplate>()->prefab = std::move(prefab);
  return go;
}

engine::GameObject* CloneTemplate(engine::World& world, engine::GameObject* templateObject, engine::Transform* parent) {
  const ObjectTemplate* t = templateObject ? templateObject->GetComponent<ObjectTemplate>() : nullptr;
  // A template whose prefab is empty is refused just like an object without the component.
  if (!t || !t->prefab) {
    engine::Debug::LogWarning(fmt::format("CloneTemplate: \"{}\" is not an object template; nothing is cloned",
                                          templateObject ? templateObject->name() : "(none)"));
    return nullptr;
  }
  return world.Instantiate(t->prefab, parent);
}

}  // namespace game
