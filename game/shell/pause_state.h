#pragma once
// Whether the player has paused the game (the pause screen is up, or the window lost focus
// meanwhile). Pausing freezes the game through the time scale and holds the sounds; resuming
// gives the time scale back as the network wants it (the connectivity checker's freeze wins),
// else as it was before the pause. One per world: PauseState::Of(world).
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine

namespace game {

class PauseState : public engine::FrameSystem {
 public:
  static PauseState& Of(engine::World& world);

  bool IsPaused() const { return paused_; }
  /// Freezes the game; a second Pause keeps the first one's time scale to come back to.
  void Pause(engine::World& world);
  void Resume(engine::World& world);

 private:
  std::vector<engine::Ref<engine::AudioSource>> held_;
  bool paused_ = false;
  float scaleBefore_ = 1.0f;
};

}  // namespace game
