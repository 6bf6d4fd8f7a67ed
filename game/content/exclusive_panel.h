#pragma once
// One stage-end panel at a time: when a panel of the group opens, the others close, so a panel
// never shows over another one's title or leaves the other one's buttons on screen.
#include <vector>

#include "engine/core/world.h"

namespace game::content {

class ExclusivePanel : public engine::Behaviour {
 public:
  /// The other panels of the group (the ones this panel closes when it opens).
  std::vector<engine::Ref<engine::GameObject>> others;

  void OnEnable() override;

  /// Puts an ExclusivePanel on each root, each closing all the others.
  static void Group(const std::vector<engine::GameObject*>& roots);
};

}  // namespace game::content
