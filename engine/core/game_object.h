#pragma once
// A scene object: a name, a tag, an active flag, a transform and an ordered list of components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/object_pool.h"
#include "engine/core/transform.h"

namespace engine {

class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }

  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer = 0;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Deactivating calls OnDisable below this object and ends the routines its behaviours run;
  /// activating calls Awake (first time) and OnEnable.
  void SetActive(bool active);

  /// True once Destroy was called on the object or an ancestor.
  bool destroyPending() const { return destroyPending_; }
  /// The scene the object belongs to (-1 for the persistent set).
  int sceneHandle() const { return sceneHandle_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const PoolVector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Forgets remembered GetComponent answers (the component list changed).
  void InvalidateComponentLookups() const {
    lookups_.clear();
    ++componentsVersion_;
  }
  /// Changes whenever a component is added or removed: lets systems keep what they learnt
  /// about the list (the UI's part kinds) until it changes.
  std::uint32_t componentsVersion() const { return componentsVersion_; }

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name, std::unique_ptr<Transform> transform);
  void RegisterComponent(Component* component, std::uint32_t hooks, int order);
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

  // What the hierarchy walks of a build and a destroy read (the transform, the components, the
  // flags, the list position) comes first, on one cache line: a long track is not in the caches.
  Transform* transform_;
  PoolVector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  // Set while a destroy batch frees this object: cheaper than a set of tens of thousands.
  bool doomed_ = false;
  bool building_ = false;  // created inside a template or scene build; lifecycle runs at its end
  bool persistent_ = false;
  int sceneHandle_ = 0;
  std::size_t slot_ = 0;  // position in the world's object list
  World* world_;
  std::string tag_ = "Untagged";
  std::string name_;
  // GetComponent answers by queried type (null answers too): the same question asked every frame
  // (the UI asks many) then costs a few pointer compares instead of a dynamic_cast per component.
  struct Lookup {
    const void* type;
    Component* component;  // null: the object has none
    void* asType;          // the same component as the queried type (interfaces may be offset)
  };
  mutable PoolVector<Lookup> lookups_;
  mutable std::uint32_t componentsVersion_ = 0;
};

namespace detail {
/// One address per queried type, without RTTI name comparisons.
template <class T>
struct TypeKey {
  static constexpr char key = 0;
};
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  static_assert(!std::is_base_of_v<Transform, T>, "the transform comes with the object");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(owned));
  InvalidateComponentLookups();
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    raw->behaviour_ = raw;
    RegisterComponent(raw, detail::HookMaskOf<T>(), detail::ExecutionOrderOf<T>());
  } else {
    RegisterComponent(raw, 0, 0);
  }
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  const void* key = &detail::TypeKey<T>::key;
  for (const Lookup& l : lookups_) {
    if (l.type != key) continue;
    // A remembered component that has since been marked for destruction is asked again.
    if (!l.component) return nullptr;
    if (!l.component->destroyPending()) return static_cast<T*>(l.asType);
    lookups_.clear();
    break;
  }
  T* found = nullptr;
  Component* foundComponent = nullptr;
  for (auto& c : components_) {
    if (c->destroyPending()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      found = t;
      foundComponent = c.get();
      break;
    }
  }
  if (lookups_.empty()) lookups_.reserve(4);
  lookups_.push_back({key, foundComponent, static_cast<void*>(found)});
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  // The remembered single lookup answers the common "none here" at once (the UI asks every
  // rect for its layout parts every frame).
  if (!GetComponent<T>()) return out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  AppendComponentsInChildren(out, includeInactive);
  return out;
}

template <class T>
void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  // One list for the whole subtree, and nothing remembered per object: a scan like this (a
  // track's objects, once per build) would otherwise leave a lookup list on every object it met.
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
  for (Transform* child : transform_->children()) child->gameObject().AppendComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

// Component's shortcuts, defined here where GameObject is complete.
inline Transform& Component::transform() const { return gameObject_->transform(); }
inline World& Component::world() const { return gameObject_->world(); }
inline const std::string& Component::tag() const { return gameObject_->tag(); }
inline bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }
template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
