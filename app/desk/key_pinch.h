#pragma once
// A two-finger pinch from the keyboard for players at a desk: while + (or =) is held, two
// touches spread apart about the middle of the screen; while - is held they close. The game sees
// the same two touches a phone would send, so the card view zooms exactly as under fingers.
#include "engine/core/frame_system.h"
#include "engine/math/vector.h"

namespace app::desk {

class KeyPinch : public engine::FrameSystem {
 public:
  /// Fingers move apart (or together) by this many pixels a second each.
  static constexpr float kPixelsPerSecond = 300.0f;
  static constexpr float kStartGap = 200.0f;
  /// Finger ids no real touch screen hands out, so a real finger never mixes in.
  static constexpr int kFingerA = 900, kFingerB = 901;

  void AfterUpdate(engine::World& world) override;

 private:
  bool pinching_ = false;
  float gap_ = 0;
};

}  // namespace app::desk
