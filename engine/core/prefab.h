#pragma once
// An object template: a named builder that creates a fresh hierarchy with its components and
// design values. World::Instantiate calls it and then runs the lifecycle.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

class Prefab {
 public:
  /// The builder creates the root under `parent` (with World::CreateGameObject) and returns it.
  using Builder = std::function<GameObject*(World&, Transform* parent)>;

  Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

  const std::string& name() const { return name_; }
  GameObject* Build(World& world, Transform* parent) const { return build_ ? build_(world, parent) : nullptr; }

 private:
  std::string name_;
  Builder build_;
};

using PrefabPtr = std::shared_ptr<const Prefab>;

inline PrefabPtr MakePrefab(std::string name, Prefab::Builder build) {
  return std::make_shared<const Prefab>(std::move(name), std::move(build));
}

}  // namespace engine
