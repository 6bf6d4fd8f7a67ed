#pragma once
// The shared state and clock of one tween or sequence. Handles (Tween, Sequence) point here
// weakly; the TweenSystem owns top-level cores and a sequence owns the cores nested in it.
// Internal to the tween service: game code uses Tween, Sequence and the shortcuts in tweens.h.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine::detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // --- settings ------------------------------------------------------------------------------
  /// Seconds per loop; for a speed-based tween the speed until it starts.
  float duration = 0;
  float delay = 0;
  /// Number of loops, -1 for endless.
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool relative = false;
  bool speedBased = false;
  bool unscaled = false;

  /// The object whose lifetime bounds the tween and which Kill(target) matches.
  Ref<Object> target;
  bool hasTarget = false;
  /// Bumped whenever a registered tween changes its target, so every service's by-target index
  /// knows to rebuild (main thread only, like the object table).
  static inline std::uint64_t retargets = 0;
  /// A second identity for targets that are not engine objects (materials).
  const void* dataKey = nullptr;

  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // --- state ---------------------------------------------------------------------------------
  bool killed = false;
  bool paused = false;
  bool started = false;
  /// Driven by a sequence instead of the system.
  bool nested = false;

  /// Settings that shape the timeline can no longer change once it runs or sits in a sequence.
  bool locked() const { return started || nested || killed; }
  /// Its target was set and has been destroyed.
  bool TargetLost() const { return hasTarget && !target.get(); }
  /// Delay plus every loop (endless counts as one): its length inside a sequence.
  double FullSpan() const;
  std::int64_t completedLoops() const { return completedLoops_; }
  /// Seconds played after the delay, over all loops.
  double elapsed() const { return elapsed_; }

  // --- driving -------------------------------------------------------------------------------
  /// Moves a top-level tween on by `dt` seconds of its own clock.
  void Advance(double dt);
  /// Puts a nested tween at `local` seconds of its span (delay included), forward or back.
  void GotoNested(double local, bool callbacks);
  /// Kill with OnKill; with `complete` it first jumps to the end and runs OnComplete.
  void Kill(bool complete);
  /// Ends without any callback (its target is gone, or its owner is going away).
  void Drop() { Terminate(false); }
  /// Ends the tween once; with callbacks OnKill runs (after nested tweens have ended).
  void Terminate(bool withCallbacks);
  /// Back to the start values (delay included) and playing.
  void Restart();

 protected:
  TweenCore() = default;

  /// Captures start values and settles the duration; false if the tween had to end instead.
  virtual bool OnStartup() = 0;
  /// Shows the state at `position` seconds into loop `loopIndex`.
  virtual void Render(double position, std::int64_t loopIndex, bool callbacks) = 0;
  /// Called once when the tween ends; `withCallbacks` false for silent ends.
  virtual void OnTerminate(bool /*withCallbacks*/) {}
  /// Called when the clock is wound back to zero.
  virtual void OnRewind() {}

  static void Fire(const std::function<void()>& callback) {
    if (callback) callback();
  }

 private:
  bool Startup();
  void Goto(double to, bool callbacks);
  void CompleteNow();

  double delayElapsed_ = 0;
  double elapsed_ = 0;
  double nestedLocal_ = -1;  // last local time a sequence put this tween at
  std::int64_t completedLoops_ = 0;
};

}  // namespace engine::detail
