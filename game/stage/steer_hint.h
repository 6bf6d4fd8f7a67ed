#pragma once
// The steering hint ("Drag left and right to steer") on the first stages: it shows while the
// character waits and runs until the player first steers (the character leaves the middle of the
// road), then stays away for the rest of the stage. It never shows on later stages, during the
// finish, or behind an open panel. Sits on the hint's own object and drives `hint`'s visibility.
#include <vector>

#include "engine/core/world.h"

namespace game {

class SteerHint : public engine::Behaviour {
 public:
  /// Stages (0-based) below this one show the hint.
  static constexpr int kLastHintedStage = 1;
  /// How far from the middle (scene units) counts as a real steer rather than a jitter.
  static constexpr float kSteerDistance = 0.4f;

  engine::Ref<engine::GameObject> hint;
  /// Panels over which the hint must not show.
  std::vector<engine::Ref<engine::GameObject>> panels;

  bool steered() const { return steered_; }
  void LateUpdate() override;

 private:
  bool steered_ = false;
};

}  // namespace game
