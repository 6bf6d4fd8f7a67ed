/*
 * Forwards calls on a handle to the tween's core, which the handle holds only weakly and so does
 * not keep alive. Every member passes one of three gates: Live for what may change at any time and
 * for queries, Unlocked for settings that shape the timeline, Controllable for playback control. A
 * null core from the gate turns the call into a no-op or a default answer.
 */
#include "engine/tween/tween.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/debug.h"
#include "engine/tween/tween_core.h"

namespace engine {

std::shared_ptr<detail::TweenCore> Tween::Live() const {
  auto core = core_.lock();
  // The flag is tested as well as the pointer, because a killed core can still exist while someone
  // holds a shared pointer to it.
  return core && !core->killed ? core : nullptr;
}

// A sequence measures a tween's full span once, on insertion, so later changes to its timing would
// leave the laid-out length wrong. An ended tween gives null without a warning.
std::shared_ptr<detail::TweenCore> Tween::Unlocked(const char* what) const {
  auto core = Live();
  if (core && core->locked()) {
    Debug::LogWarning(fmt::format("{}: it is already running or inside a sequence; ignored", what));
    return nullptr;
  }
  return core;
}

std::shared_ptr<detail::TweenCore> Tween::Controllable(const char* what) const {
  auto core = Live();
  if (core && core->nested) {
    Debug::LogWarning(fmt::format("{}: a tween inside a sequence follows its sequence; ignored", what));
    return nullptr;
  }
  return core;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto core = Live()) core->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (loops < -1) {
    Debug::LogError(fmt::format("Tween::SetLoops: {} is not a loop count (-1 for endless); ignored", loops));
    return *this;
  }
  if (auto core = Unlocked("Tween::SetLoops")) {
    core->loops = loops == 0 ? 1 : loops;
    core->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Written as a negated comparison so that NaN is refused along with negative values; isfinite
  // then refuses infinity.
  if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
    Debug::LogError(fmt::format("Tween::SetDelay: {} is not a delay in seconds; ignored", seconds));
    return *this;
  }
  if (auto core = Unlocked("Tween::SetDelay")) core->delay = seconds;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (auto core = Unlocked("Tween::SetSpeedBased")) core->speedBased = speedBased;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto core = Unlocked("Tween::SetRelative")) core->relative = relative;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (auto core = Live()) core->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (auto core = Live()) {
    core->target = Ref<Object>(target);
    // Keeps a tween that never had a target distinct from one whose target has since gone.
    core->hasTarget = target != nullptr;
    // The counter is shared by all tweens and moves even when the same object, or null, is set.
    ++detail::TweenCore::retargets;
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  // Assigning replaces the earlier callback, as in the setters below: there is one slot per event.
  if (auto core = Live()) core->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto core = Live()) core->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (auto core = Live()) core->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto core = Live()) core->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (auto core = Live()) core->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  // The local shared pointer keeps the core alive until Kill returns, even if a callback lets go
  // of the other owners.
  if (auto core = Controllable("Tween::Kill")) core->Kill(complete);
}

void Tween::Complete() {
  if (auto core = Controllable("Tween::Complete")) core->Kill(true);
}

void Tween::Pause() {
  if (auto core = Controllable("Tween::Pause")) core->paused = true;
}

void Tween::Play() {
  if (auto core = Controllable("Tween::Play")) core->paused = false;
}

void Tween::Restart() {
  if (auto core = Controllable("Tween::Restart")) core->Restart();
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
  auto core = Live();
  // Reads the tween's own flag, so a nested tween does not reflect a pause of its sequence.
  return core && !core->paused;
}

int Tween::CompletedLoops() const {
  auto core = Live();
  if (!core) return 0;
  // The 64-bit count saturates at the largest int instead of wrapping.
  return static_cast<int>(std::min<std::int64_t>(core->completedLoops(), std::numeric_limits<int>::max()));
}

float Tween::Duration() const {
  auto core = Live();
  // For a sequence still being built, this grows as items are added.
  return core ? core->duration : 0.0f;
}

}  // namespace engine
