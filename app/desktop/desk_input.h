#pragma once
// Sorts the window's events between the service overlays, the desk shortcuts and the game:
//   - a modal overlay (full-screen ad, consent form, review card) takes every pointer event and
//     key: Escape closes it where it can be closed, Space or Return presses the focused button,
//     Tab and the arrows move the focus;
//   - a banner takes the presses that land on it;
//   - F12 saves a screenshot, F9 toggles the network, Escape (with no overlay up) quits;
//   - while the keyboard steers (see desk::KeySteering), the real mouse waits;
//   - everything else goes to the game through ForwardEvent.
#include <optional>

#include "app/desktop/input_bridge.h"
#include "engine/math/vector.h"

union SDL_Event;

namespace app::desk {
class KeySteering;
class ServiceOverlays;
}  // namespace app::desk

namespace app::desktop {

class DeskInput {
 public:
  struct Outcome {
    bool quit = false;
    bool screenshot = false;
    /// F9: pull the network cable out, or put it back.
    bool toggleNetwork = false;
  };

  DeskInput(engine::World& world, desk::ServiceOverlays& overlays, desk::KeySteering& steering)
      : world_(world), overlays_(overlays), steering_(steering) {}

  void Handle(const SDL_Event& event, const PointerSpace& space, Outcome& outcome);
  /// Once a frame before the world's: hands the game the mouse position it missed while the
  /// keyboard steered.
  void BeforeFrame();

 private:
  engine::World& world_;
  desk::ServiceOverlays& overlays_;
  desk::KeySteering& steering_;
  std::optional<engine::Vector2> heldBackMouse_;
  std::optional<long long> overlayFinger_;  // a finger that went down on an overlay
  bool swallowRelease_ = false;             // a mouse press held back while the keys steered
};

}  // namespace app::desktop
