#pragma once
// Operations that a design value names: a table, per component type, of the public operations
// without arguments that a scene may choose by name (the consent flow's continuation, say).
// A type registers its operations once; Call finds the name on the component's own type.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/core/component.h"

namespace game {

class NamedOperations {
 public:
  template <class T>
  static void Register(std::string name, void (T::*operation)()) {
    Table& table = Instance();
    std::lock_guard lock(table.mutex);
    table.operations[{std::type_index(typeid(T)), std::move(name)}] = [operation](engine::Component& c) {
      (static_cast<T&>(c).*operation)();
    };
  }

  /// Calls the operation `name` of `target`'s type; false when it has none of that name.
  static bool Call(engine::Component& target, std::string_view name) {
    std::function<void(engine::Component&)> call;
    {
      Table& table = Instance();
      std::lock_guard lock(table.mutex);
      auto it = table.operations.find({std::type_index(typeid(target)), std::string(name)});
      if (it == table.operations.end()) return false;
      call = it->second;
    }
    call(target);
    return true;
  }

 private:
  struct Table {
    std::mutex mutex;
    std::map<std::pair<std::type_index, std::string>, std::function<void(engine::Component&)>> operations;
  };
  static Table& Instance() {
    static Table table;
    return table;
  }
};

}  // namespace game
