#pragma once
// The test fixture: a headless world on the deterministic clock (1/60 s frames by default),
// with input injection and a capture of the log.
#include <memory>

#include "engine/core/debug.h"
#include "engine/core/world.h"

namespace testing_support {

class HeadlessWorld {
 public:
  explicit HeadlessWorld(std::uint64_t seed = 1, double frameTime = 1.0 / 60.0);
  ~HeadlessWorld();

  engine::World& world() { return *world_; }
  engine::World* operator->() { return world_.get(); }
  const engine::LogCapture& log() const { return log_; }
  engine::LogCapture& log() { return log_; }
  double frameTime() const { return frameTime_; }
  void set_frameTime(double seconds) { frameTime_ = seconds; }

  void StepFrame() { world_->Frame(frameTime_); }
  void StepFrames(int n);
  /// Steps whole frames until at least `seconds` of real time have passed.
  void StepSeconds(double seconds);
  /// Steps frames until `done` holds or `maxFrames` have run; returns whether it held.
  template <class Pred>
  bool StepUntil(Pred done, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      StepFrame();
    }
    return done();
  }

  /// Pointer down at `position` in one frame and up in the next.
  void Click(engine::Vector2 position);
  /// Presses at `from`, moves to `to` over `frames` frames, releases.
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 10);

 private:
  std::unique_ptr<engine::World> world_;
  engine::LogCapture log_;
  double frameTime_;
  bool stderrWas_;
};

}  // namespace testing_support
