#pragma once
// A handle to a running tween. Handles are cheap to copy and safe to keep: once the tween has
// ended (finished, killed, or its target destroyed) every call on the handle does nothing and the
// queries report an inactive tween. The fluent setters return the handle for chaining:
//
//   Tween t = tween::DOMoveY(transform(), 3.5f, 2.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
//
// Callbacks run on the main thread during the tween update (after Update, before LateUpdate).
// They may start, kill or complete any tween, this one included. A callback that refers to an
// object should hold it through a Ref: a tween only guards its own target.
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_types.h"

namespace engine {

namespace detail {
class TweenCore;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : core_(core) {}

  // --- settings: read when the tween starts (after its delay, on its first update) ----------
  /// Default Ease::OutQuad for tweens, Ease::Linear for sequences (applied over the timeline).
  Tween& SetEase(Ease ease);
  /// `loops` -1 plays endlessly; 0 counts as 1. Endless tweens cannot sit in a sequence.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  /// The duration given at creation is read as a speed (units or degrees per second); the real
  /// duration is distance / speed, fixed when the tween starts. Not for tweens in a sequence.
  Tween& SetSpeedBased(bool speedBased = true);
  /// The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  /// true: real time, ignoring the time scale; false (default): scaled game time.
  Tween& SetUpdate(bool unscaledTime);
  /// Binds the tween to an object: it ends silently when the object is destroyed, and
  /// TweenSystem::Kill(object) finds it. Tweens of transforms are bound to their transform.
  Tween& SetTarget(Object* target);

  // --- callbacks -----------------------------------------------------------------------------
  /// Once, when it starts after its delay (start values have just been captured).
  Tween& OnStart(std::function<void()> callback);
  /// After every update that moved it.
  Tween& OnUpdate(std::function<void()> callback);
  /// Each time a loop ends.
  Tween& OnStepComplete(std::function<void()> callback);
  /// When it reaches its end (or is completed); followed by OnKill.
  Tween& OnComplete(std::function<void()> callback);
  /// Whenever it ends with callbacks: finished, completed or killed. Not when it is dropped
  /// because its target was destroyed: then no callback runs at all.
  Tween& OnKill(std::function<void()> callback);

  // --- control (top-level tweens; a tween in a sequence follows its sequence) ---------------
  /// complete=false: stops where it is and runs OnKill. complete=true: jumps to the end (for an
  /// endless tween, the end of its current loop), runs OnComplete, then OnKill.
  void Kill(bool complete = false);
  /// The same as Kill(true).
  void Complete();
  void Pause();
  void Play();
  /// Back to its start values and its delay, playing.
  void Restart();

  // --- queries -------------------------------------------------------------------------------
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  /// Loops finished so far.
  int CompletedLoops() const;
  /// Seconds of one loop. A speed-based tween reports its speed until it has started.
  float Duration() const;
  explicit operator bool() const { return IsActive(); }

 protected:
  /// The live core, or null once the tween has ended.
  std::shared_ptr<detail::TweenCore> Live() const;
  /// The live core if its timeline may still change; logs why not otherwise.
  std::shared_ptr<detail::TweenCore> Unlocked(const char* what) const;
  /// The live core if it may be controlled directly (not inside a sequence).
  std::shared_ptr<detail::TweenCore> Controllable(const char* what) const;

  std::weak_ptr<detail::TweenCore> core_;

  friend class Sequence;
};

}  // namespace engine
