#pragma once
// Delegates and multicast events.
//
// A delegate bound to an engine object is skipped silently once that object is destroyed. Two
// delegates are equal when they have the same target object and the same member function (or the
// same free function); delegates made from lambdas are never equal to another.
//
// Event: adding appends (duplicates allowed); removing deletes the last equal occurrence; a dispatch
// runs over the list as it was when the dispatch began (the list is copied on write), so handlers
// added during a dispatch are not called by it and handlers removed during it still are.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

template <class... Args>
class Delegate {
 public:
  Delegate() = default;

  /// A plain callable with no target (never skipped, never equal to another delegate).
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                              !std::is_same_v<std::decay_t<F>, Delegate>>>
  Delegate(F&& f) : call_(std::forward<F>(f)) {}

  /// A member function of an engine object.
  template <class T, class U>
  static Delegate Member(T* target, void (U::*fn)(Args...)) {
    static_assert(std::is_base_of_v<U, T>);
    static_assert(sizeof(fn) <= sizeof(std::array<unsigned char, 16>));
    Delegate d;
    d.target_ = target ? target->id() : ObjectId{};
    d.hasTarget_ = true;
    d.kind_ = Kind::Member;
    d.type_ = std::type_index(typeid(U));
    std::memcpy(d.fnBytes_.data(), &fn, sizeof(fn));
    d.call_ = [ref = Ref<T>(target), fn](Args... args) {
      if (T* t = ref.get()) (static_cast<U*>(t)->*fn)(args...);
    };
    return d;
  }

  /// A free function (equal to another delegate of the same function).
  static Delegate Function(void (*fn)(Args...)) {
    Delegate d;
    d.kind_ = Kind::Function;
    d.type_ = std::type_index(typeid(fn));
    std::memcpy(d.fnBytes_.data(), &fn, sizeof(fn));
    d.call_ = fn;
    return d;
  }

  /// A callable tied to an object's lifetime: skipped once `target` is destroyed.
  template <class F>
  static Delegate Bound(const Object* target, F&& f) {
    Delegate d(std::forward<F>(f));
    d.target_ = target ? target->id() : ObjectId{};
    d.hasTarget_ = true;
    return d;
  }

  void operator()(Args... args) const {
    if (!call_ || !TargetAlive()) return;
    call_(args...);
  }
  explicit operator bool() const { return static_cast<bool>(call_); }
  bool TargetAlive() const { return !hasTarget_ || Object::Resolve(target_) != nullptr; }
  ObjectId target() const { return target_; }

  bool operator==(const Delegate& o) const {
    if (kind_ == Kind::Callable || o.kind_ == Kind::Callable) return false;
    return kind_ == o.kind_ && target_ == o.target_ && type_ == o.type_ && fnBytes_ == o.fnBytes_;
  }

 private:
  enum class Kind { Callable, Member, Function };
  Kind kind_ = Kind::Callable;
  ObjectId target_;
  bool hasTarget_ = false;
  std::type_index type_ = std::type_index(typeid(void));
  std::array<unsigned char, 16> fnBytes_{};
  std::function<void(Args...)> call_;
};

template <class... Args>
class Event {
 public:
  using DelegateType = Delegate<Args...>;

  void Add(DelegateType d) {
    auto next = std::make_shared<std::vector<DelegateType>>(list_ ? *list_ : std::vector<DelegateType>{});
    next->push_back(std::move(d));
    list_ = std::move(next);
  }
  /// Removes the last delegate equal to `d`; returns whether one was found.
  bool Remove(const DelegateType& d) {
    if (!list_) return false;
    for (std::size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == d) {
        auto next = std::make_shared<std::vector<DelegateType>>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = std::move(next);
        return true;
      }
    }
    return false;
  }
  void Clear() { list_.reset(); }
  std::size_t size() const { return list_ ? list_->size() : 0; }
  bool empty() const { return size() == 0; }

  void Invoke(Args... args) const {
    std::shared_ptr<const std::vector<DelegateType>> snapshot = list_;
    if (!snapshot) return;
    for (const DelegateType& d : *snapshot) d(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

  template <class T, class U>
  void AddMember(T* target, void (U::*fn)(Args...)) { Add(DelegateType::Member(target, fn)); }
  template <class T, class U>
  bool RemoveMember(T* target, void (U::*fn)(Args...)) { return Remove(DelegateType::Member(target, fn)); }

  // Button-style names.
  void AddListener(DelegateType d) { Add(std::move(d)); }
  bool RemoveListener(const DelegateType& d) { return Remove(d); }
  void RemoveAllListeners() { Clear(); }

 private:
  std::shared_ptr<const std::vector<DelegateType>> list_;
};

}  // namespace engine
