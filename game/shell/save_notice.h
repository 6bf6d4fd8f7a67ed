#pragma once
// The stage screen's line at the top that tells the player their progress is not being saved:
// the save could only be read (a read-only folder, a read that failed), the last save failed (a
// full disk), or there is no save file at all. It shows while that lasts and goes when a save
// works again.
#include <string>

#include "engine/core/world.h"
#include "engine/ui/text.h"

namespace game {

class SaveNotice : public engine::Behaviour {
 public:
  static constexpr const char* kText = "Progress cannot be saved";

  engine::Ref<engine::GameObject> box;
  engine::Ref<engine::Text> label;

  void Update() override;

  /// Why progress is not being saved in `world`, or empty when it is.
  static std::string Problem(engine::World& world);

 private:
  bool shown_ = false;
};

}  // namespace game
