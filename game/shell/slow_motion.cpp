#include "game/shell/slow_motion.h"

#include "engine/core/world.h"
#include "game/shell/internet_connection_checker.h"
#include "game/shell/pause_state.h"

namespace game {

SlowMotion& SlowMotion::Of(engine::World& world) {
  if (SlowMotion* slow = world.GetSystem<SlowMotion>()) return *slow;
  return world.AddSystem<SlowMotion>();
}

float SlowMotion::ScaleFor(const engine::World& world, float wanted) {
  const SlowMotion* slow = world.GetSystem<SlowMotion>();
  return slow ? slow->ScaleFor(wanted) : wanted;
}

bool SlowMotion::Begin(engine::World& world) {
  if (active()) return false;
  const float scale = world.time.timeScale();
  // Begun under a freeze, the game comes back to full speed afterwards.
  scaleBefore_ = scale > 0 ? scale : 1.0f;
  remaining_ = kRealSeconds;
  begunOnFrame_ = world.time.frameCount();
  ++count_;
  if (scale > 0 && !PauseState::Of(world).IsPaused()) world.time.set_timeScale(kScale);
  return true;
}

void SlowMotion::AfterUpdate(engine::World& world) {
  if (!active()) return;
  // A paused or network-frozen game holds the slow motion where it is.
  if (PauseState::Of(world).IsPaused() || world.time.timeScale() <= 0) return;
  // The frame it began in ran at full speed: the span counts from the next one.
  if (world.time.frameCount() != begunOnFrame_) remaining_ -= world.time.unscaledDeltaTime();
  if (remaining_ <= 0) End(world);
}

void SlowMotion::End(engine::World& world) {
  remaining_ = 0;
  const InternetConnectionChecker* checker = InternetConnectionChecker::Instance();
  world.time.set_timeScale(checker && &checker->world() == &world ? checker->WantedTimeScale() : scaleBefore_);
}

}  // namespace game
