#pragma once
// Space (or Return) presses a button for players at a desk: the event system's selected button
// if there is one, else the run's start button. A button is pressed only where a finger could
// press it: active, interactable and topmost at its own centre (a panel over it hides it from
// the keys too).
#include "engine/core/frame_system.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app::desk {

class KeyButtonPress : public engine::FrameSystem {
 public:
  void AfterUpdate(engine::World& world) override;

  /// The button the keys would press now, or null.
  static engine::Button* Target(engine::World& world);
  /// Whether a finger at the button's centre would reach it.
  static bool Reachable(engine::World& world, engine::Button& button);
};

}  // namespace app::desk
