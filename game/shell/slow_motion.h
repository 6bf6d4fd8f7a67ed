#pragma once
// A short slow motion of the game (an evolution's moment): game time runs at kScale for
// kRealSeconds of real time, then at full speed again. A second request while one runs is
// ignored, so quick level changes never stack into a longer or slower one. Only game time is
// slowed: real-time waits (the evolution and lost-run routines, the loaders, ad time-outs) keep
// their length. The pause and the network freeze win: their frozen frames do not count, and the
// game they give back runs slowed until the span is over (ScaleFor). One per world:
// SlowMotion::Of(world).
#include <cstdint>

#include "engine/core/frame_system.h"

namespace engine {
class World;
}

namespace game {

class SlowMotion : public engine::FrameSystem {
 public:
  static constexpr float kScale = 0.3f;
  static constexpr float kRealSeconds = 0.5f;

  static SlowMotion& Of(engine::World& world);

  /// Slows the game from the next frame on; false (and nothing changes) while one is running.
  bool Begin(engine::World& world);
  bool active() const { return remaining_ > 0; }
  /// Slow motions begun in this world (for tests and the bot).
  int count() const { return count_; }
  /// The time scale to give a game that goes on at `wanted`: slowed while the span lasts.
  float ScaleFor(float wanted) const { return active() && wanted > 0 ? kScale : wanted; }
  /// The same for `world`, with or without a slow motion in it.
  static float ScaleFor(const engine::World& world, float wanted);

  void AfterUpdate(engine::World& world) override;

 private:
  void End(engine::World& world);

  float remaining_ = 0;
  float scaleBefore_ = 1;
  std::uint64_t begunOnFrame_ = 0;
  int count_ = 0;
};

}  // namespace game
