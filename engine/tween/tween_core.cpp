#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/debug.h"

namespace engine::detail {

double TweenCore::FullSpan() const {
  return static_cast<double>(delay) + static_cast<double>(duration) * std::max(loops, 1);
}

bool TweenCore::Startup() {
  started = true;
  if (!OnStartup()) return false;
  if (!(duration >= 0.0f) || !std::isfinite(duration)) duration = 0.0f;
  if (loops == 0) loops = 1;
  if (loops < 0 && duration <= 0.0f) {
    // An endless loop of zero length would never let the frame end.
    Debug::LogWarning("Tween: an endless tween needs a duration above zero; it plays once");
    loops = 1;
  }
  Fire(onStart);
  return !killed;
}

void TweenCore::Advance(double dt) {
  if (killed || nested) return;
  if (TargetLost()) {
    Drop();  // paused ones too, so they do not linger
    return;
  }
  if (paused) return;
  double rest = dt;
  if (delayElapsed_ < delay) {
    delayElapsed_ += rest;
    if (delayElapsed_ < delay) return;
    rest = delayElapsed_ - delay;  // the part of this frame after the delay counts already
    delayElapsed_ = delay;
  }
  if (!started && !Startup()) return;
  Goto(elapsed_ + rest, true);
}

void TweenCore::Goto(double to, bool callbacks) {
  const double d = duration;
  const bool endless = loops < 0;
  const double total = endless ? 0.0 : d * loops;
  const std::int64_t loopsBefore = completedLoops_;
  if (!(to > 0.0)) to = 0.0;

  bool complete = false;
  double position;
  std::int64_t loopIndex;
  if (!endless && to >= total) {
    complete = true;
    to = total;
    completedLoops_ = loops;
    loopIndex = loops - 1;
    position = d;
  } else {
    // Here d > 0: zero-length tweens complete at once and endless ones always have a length.
    const double n = std::floor(to / d);
    completedLoops_ = static_cast<std::int64_t>(n);
    loopIndex = completedLoops_;
    position = std::clamp(to - n * d, 0.0, d);
  }
  elapsed_ = to;

  Render(position, loopIndex, callbacks);
  if (!callbacks || killed) return;
  Fire(onUpdate);
  if (onStepComplete)
    for (std::int64_t i = loopsBefore; i < completedLoops_ && !killed; ++i) Fire(onStepComplete);
  if (complete && loopsBefore < loops && !killed) {
    Fire(onComplete);
    // A sequence may play its nested tweens again (yoyo, restart); only top-level ones end here.
    if (!nested && !killed) Terminate(true);
  }
}

void TweenCore::CompleteNow() {
  if (!started) {
    delayElapsed_ = delay;
    if (!Startup()) return;
  }
  // An endless tween has no last loop; its end is the end of the loop it is in.
  if (loops < 0)
    loops = static_cast<int>(std::min<std::int64_t>(completedLoops_ + 1, std::numeric_limits<int>::max()));
  Goto(static_cast<double>(duration) * loops, true);
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  if (TargetLost()) {
    Drop();
    return;
  }
  if (complete) CompleteNow();
  Terminate(true);
}

void TweenCore::Terminate(bool withCallbacks) {
  if (killed) return;
  killed = true;
  OnTerminate(withCallbacks);
  if (withCallbacks) Fire(onKill);
}

void TweenCore::Restart() {
  if (killed) return;
  if (TargetLost()) {
    Drop();
    return;
  }
  if (started) {
    Goto(0.0, false);
    OnRewind();
  }
  elapsed_ = 0;
  completedLoops_ = 0;
  delayElapsed_ = 0;
  nestedLocal_ = -1;
  paused = false;
}

void TweenCore::GotoNested(double local, bool callbacks) {
  if (killed) return;
  if (!started) {
    if (local < delay) return;  // the playhead is still in this tween's delay
    if (!Startup()) return;
  }
  if (local == nestedLocal_) return;  // unchanged: leave the value to whoever holds it now
  nestedLocal_ = local;
  Goto(local - delay, callbacks);
}

}  // namespace engine::detail
