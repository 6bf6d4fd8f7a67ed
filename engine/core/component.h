#pragma once
// A component lives on exactly one game object, which owns it.
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;
class World;
class StateHasher;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  /// True once Destroy was called on the component or its object.
  bool destroyPending() const { return destroyPending_; }
  /// This component as a behaviour, or null (set when it is added: no dynamic_cast needed).
  Behaviour* asBehaviour() const { return behaviour_; }
  /// True once Awake has run (or would have, for components without it).
  bool awakened() const { return awakened_; }

  /// Folds the component's own state into the world's state hash (default: nothing).
  virtual void HashState(StateHasher&) const {}

 protected:
  Component() : Object(Kind::Component) {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  Behaviour* behaviour_ = nullptr;
  bool awakened_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;  // OnDestroy has run
};

}  // namespace engine
