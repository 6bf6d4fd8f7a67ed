#pragma once
// One line on the failed-run panel that says why the run was lost: the character went over to
// the other side. Set from the character each time the panel opens.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace game {

class LostRunReason : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> label;

  /// "Your angel turned devil!" for a player who chose angel, the other way round for devil.
  static std::string ReasonFor(bool choicedSide);
  void OnEnable() override;
};

}  // namespace game
