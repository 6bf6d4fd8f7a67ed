#pragma once
// A handle to a sequence: a timeline of tweens, intervals and callbacks played as one tween.
// Build it before it starts (it starts on the first tween update after its creation):
//
//   Sequence s = tween::NewSequence(world);
//   s.Append(tween::DOMoveX(t, 2, 1)).Join(tween::DOScale(t, 2, 1)).AppendCallback([..] {..});
//
// A tween added to a sequence leaves the system's own list and is driven by the sequence: its
// start values are captured when the playhead first reaches it. A nested tween whose target is
// destroyed drops out silently while the rest of the timeline plays on. Killing the sequence
// ends its nested tweens too (their OnKill runs before the sequence's own).
// Incremental loops of a sequence play as restart loops.
#include "engine/tween/tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(const std::shared_ptr<detail::TweenCore>& core) : Tween(core) {}

  /// Adds the tween at the end of the timeline.
  Sequence& Append(const Tween& tween);
  /// Adds the tween at the start of the item added last, so both play together.
  Sequence& Join(const Tween& tween);
  /// Adds the tween at `time` seconds of the timeline.
  Sequence& Insert(float time, const Tween& tween);
  /// Adds `seconds` of waiting at the end of the timeline.
  Sequence& AppendInterval(float seconds);
  /// Adds a callback at the end of the timeline. Callbacks run whenever the playhead passes
  /// them, forward or (in yoyo loops) backward.
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float time, std::function<void()> callback);

  // The settings of Tween, returning the sequence for chaining.
  Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
  Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return *this; }
  Sequence& SetTarget(Object* target) { Tween::SetTarget(target); return *this; }
  Sequence& OnStart(std::function<void()> callback) { Tween::OnStart(std::move(callback)); return *this; }
  Sequence& OnUpdate(std::function<void()> callback) { Tween::OnUpdate(std::move(callback)); return *this; }
  Sequence& OnStepComplete(std::function<void()> callback) { Tween::OnStepComplete(std::move(callback)); return *this; }
  Sequence& OnComplete(std::function<void()> callback) { Tween::OnComplete(std::move(callback)); return *this; }
  Sequence& OnKill(std::function<void()> callback) { Tween::OnKill(std::move(callback)); return *this; }

 private:
  enum class Place { End, WithLast, At };
  Sequence& Add(const Tween& tween, Place place, float time, const char* what);
};

}  // namespace engine
