#pragma once
// The canvas's touch and mouse events, sorted as on the desktop: a modal service overlay (a
// full-screen ad, the consent form, the review card) takes them all, a banner takes the presses
// that land on it, and everything else goes to the game's Input, in drawable pixels from the
// bottom left. Every finger is its own touch, so two-finger gestures reach the game as they are.
#include <optional>

#include "engine/math/vector.h"

namespace engine {
class World;
}
namespace app::desk {
class ServiceOverlays;
}

namespace app::web {

class WebAudio;

class WebInput {
 public:
  /// Registers the callbacks on the canvas with this CSS selector; they go with the object.
  WebInput(engine::World& world, desk::ServiceOverlays& overlays, WebAudio& audio, const char* canvas);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  /// The canvas's CSS size and drawing buffer size, set by the loop before each frame.
  void SetSpace(double cssWidth, double cssHeight, int drawableWidth, int drawableHeight);

  void TouchStart(int id, double x, double y);
  void TouchMove(int id, double x, double y);
  void TouchEnd(int id, double x, double y);
  void MouseDown(double x, double y);
  void MouseMove(double x, double y);
  void MouseUp(double x, double y);

 private:
  engine::Vector2 ToDrawable(double x, double y) const;

  engine::World& world_;
  desk::ServiceOverlays& overlays_;
  WebAudio& audio_;
  const char* canvas_;
  double cssWidth_ = 1, cssHeight_ = 1;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  std::optional<int> overlayFinger_;  // a finger that went down on an overlay
  bool mouseOnOverlay_ = false;
};

}  // namespace app::web
