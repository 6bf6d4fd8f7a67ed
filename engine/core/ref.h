#pragma once
// Ref<T>: the way to keep a reference to another object across frames. It stores the object's id
// and resolves to the object, or to null once the object has been destroyed.
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  /// The object, or null once it is destroyed. Valid for the current call only.
  T* get() const {
    // Ids are never reused, so a live object under this id is the one we were given.
    return static_cast<T*>(Object::Resolve(id_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  ObjectId id_;
};

}  // namespace engine

namespace engine {

class Component;

/// A safe reference to a component through one of its interfaces (ITrackNode, IRunner, ...):
/// resolves to the interface, or to null once the component is destroyed.
template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  InterfaceRef(I* iface) : component_(dynamic_cast<Component*>(iface)) {}

  I* get() const {
    Component* c = component_.get();
    return c ? dynamic_cast<I*>(c) : nullptr;
  }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const InterfaceRef& o) const { return component_ == o.component_; }
  ObjectId id() const { return component_.id(); }

 private:
  Ref<Component> component_;
};

}  // namespace engine
