#pragma once
// A value that tells its listeners when it changes. Writing the value it already holds does
// nothing, so listeners only hear about real changes.
#include <utility>

#include "engine/core/event.h"

namespace game {

template <class T>
class ObservableProperty {
 public:
  /// Raised after the held value changed (listeners read the new value through Value()).
  engine::Event<> OnValueChanged;

  /// Stores the first value without raising the event.
  explicit ObservableProperty(T initialValue = T{}) : value_(std::move(initialValue)) {}

  const T& Value() const { return value_; }
  /// Compared with the held value by T's ==: equal values are neither stored nor announced.
  void set_Value(T value) {
    if (value_ == value) return;
    value_ = std::move(value);
    OnValueChanged.Invoke();
  }

 private:
  T value_;
};

}  // namespace game
