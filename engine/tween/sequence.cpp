/*
 * Builds a sequence's timeline by checking each edit and handing it to the sequence's core with a
 * start time in seconds. Append, Join and Insert differ only in how that time is chosen and share
 * Add for the rest. Edits pass through Unlocked, so they must come before the sequence starts or
 * is nested. A refused edit changes nothing and still returns the handle, so a chain carries on.
 */
#include "engine/tween/sequence.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/debug.h"
#include "engine/tween/sequence_core.h"

namespace engine {
namespace {

// NaN fails the comparison; infinity passes it and is caught by isfinite.
bool ValidTime(float seconds) { return seconds >= 0.0f && std::isfinite(seconds); }

}  // namespace

Sequence& Sequence::Add(const Tween& tween, Place place, float time, const char* what) {
  auto core = Unlocked(what);
  if (!core) return *this;
  // A Sequence handle can be constructed around any tween core, so the type is checked here.
  auto* sequence = dynamic_cast<detail::SequenceCore*>(core.get());
  if (!sequence) return *this;
  auto child = tween.core_.lock();
  if (!child || child->killed) {
    Debug::LogError(fmt::format("{}: the tween has ended or was never created; nothing added", what));
    return *this;
  }
  if (child == core) {
    Debug::LogError(fmt::format("{}: a sequence cannot contain itself", what));
    return *this;
  }
  if (child->nested) {
    Debug::LogError(fmt::format("{}: the tween is already inside a sequence", what));
    return *this;
  }
  if (child->started) {
    Debug::LogError(fmt::format("{}: the tween is already running", what));
    return *this;
  }
  // Loops and speed are settled before InsertTween, which measures the tween's full span to extend
  // the timeline.
  if (child->loops < 0) {
    Debug::LogWarning(fmt::format("{}: an endless tween inside a sequence plays once", what));
    child->loops = 1;
  }
  // A speed becomes a duration only once the distance is known at start, too late for laying out
  // the timeline.
  if (child->speedBased) {
    Debug::LogWarning(fmt::format("{}: a tween inside a sequence cannot be speed-based; its value is read as a duration", what));
    child->speedBased = false;
  }
  // After a 2 s and a 1 s tween are appended, length is 3 and lastStart is 2: Append would place
  // the next at 3, Join at 2. Intervals and callbacks move lastStart too.
  const double at = place == Place::End ? sequence->length() : place == Place::WithLast ? sequence->lastStart() : time;
  sequence->InsertTween(at, std::move(child));
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) { return Add(tween, Place::End, 0.0f, "Sequence::Append"); }

Sequence& Sequence::Join(const Tween& tween) { return Add(tween, Place::WithLast, 0.0f, "Sequence::Join"); }

Sequence& Sequence::Insert(float time, const Tween& tween) {
  if (!ValidTime(time)) {
    Debug::LogError(fmt::format("Sequence::Insert: {} is not a time on the timeline; nothing added", time));
    return *this;
  }
  return Add(tween, Place::At, time, "Sequence::Insert");
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (!ValidTime(seconds)) {
    Debug::LogError(fmt::format("Sequence::AppendInterval: {} is not a number of seconds; nothing added", seconds));
    return *this;
  }
  if (auto core = Unlocked("Sequence::AppendInterval"))
    if (auto* sequence = dynamic_cast<detail::SequenceCore*>(core.get())) sequence->AddInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto core = Unlocked("Sequence::AppendCallback"))
    if (auto* sequence = dynamic_cast<detail::SequenceCore*>(core.get()))
      sequence->InsertCallback(sequence->length(), std::move(callback));
  return *this;
}

// A time past the end lengthens the timeline: a callback at 5 on a length of 3 makes it 5.
Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
  if (!ValidTime(time)) {
    Debug::LogError(fmt::format("Sequence::InsertCallback: {} is not a time on the timeline; nothing added", time));
    return *this;
  }
  if (auto core = Unlocked("Sequence::InsertCallback"))
    if (auto* sequence = dynamic_cast<detail::SequenceCore*>(core.get())) sequence->InsertCallback(time, std::move(callback));
  return *this;
}

}  // namespace engine
