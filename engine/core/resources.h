#pragma once
// Templates that game code loads by name ("AD_LoadFailed", "LoadingUI_Prefab", ...).
#include <map>
#include <string>
#include <string_view>

#include "engine/core/prefab.h"

namespace engine {

class Resources {
 public:
  /// Registers a template under its name; a second one with the same name replaces the first.
  void Register(PrefabPtr prefab);
  /// The template, or null (with a warning naming it) when none has that name.
  PrefabPtr Load(std::string_view name) const;
  bool Contains(std::string_view name) const;

 private:
  std::map<std::string, PrefabPtr, std::less<>> prefabs_;
};

}  // namespace engine
