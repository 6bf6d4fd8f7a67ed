#include "engine/tween/sequence_core.h"

#include <algorithm>

#include "engine/core/debug.h"

namespace engine::detail {

void SequenceCore::InsertTween(double time, std::shared_ptr<TweenCore> tween) {
  tween->nested = true;
  lastStart_ = time;
  length_ = std::max(length_, time + tween->FullSpan());
  duration = static_cast<float>(length_);
  items_.push_back(Item{time, std::move(tween), {}, false});
}

void SequenceCore::InsertCallback(double time, std::function<void()> callback) {
  lastStart_ = time;
  length_ = std::max(length_, time);
  duration = static_cast<float>(length_);
  items_.push_back(Item{time, nullptr, std::move(callback), false});
}

void SequenceCore::AddInterval(double seconds) {
  lastStart_ = length_;
  length_ += seconds;
  duration = static_cast<float>(length_);
}

bool SequenceCore::OnStartup() {
  if (speedBased) {
    Debug::LogWarning("Sequence: a sequence cannot be speed-based; its timeline is played as laid out");
    speedBased = false;
  }
  duration = static_cast<float>(length_);
  // Items play in time order; items at the same time in the order they were added.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
  return true;
}

double SequenceCore::LocalTime(double position, std::int64_t loopIndex) const {
  double s = position;
  if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) s = duration - s;
  if (ease != Ease::Linear && duration > 0.0f) s = EaseValue(ease, static_cast<float>(s / duration)) * duration;
  return s;
}

void SequenceCore::Render(double position, std::int64_t loopIndex, bool callbacks) {
  if (loopIndex > loopShown_) {
    // Finish the loop that was playing, in its direction, before the next one begins.
    DriveTo(LocalTime(duration, loopShown_), callbacks);
    if (killed) return;
    if (loopType != LoopType::Yoyo) {
      // Restart (and incremental, which a timeline plays as restart) begins again from the start.
      DriveTo(0.0, false);
      local_ = -1.0;
    }
  }
  loopShown_ = loopIndex;
  DriveTo(LocalTime(position, loopIndex), callbacks);
}

void SequenceCore::DriveTo(double to, bool callbacks) {
  const double from = local_;
  const bool forward = to >= from;
  local_ = to;
  if (forward) {
    for (std::size_t i = 0; i < items_.size() && !killed; ++i) DriveItem(items_[i], from, to, true, callbacks);
  } else {
    for (std::size_t i = items_.size(); i-- > 0 && !killed;) DriveItem(items_[i], from, to, false, callbacks);
  }
}

void SequenceCore::DriveItem(Item& item, double from, double to, bool forward, bool callbacks) {
  if (!item.tween) {
    if (!callbacks || !item.callback) return;
    const bool crossed = forward ? (from < item.start && item.start <= to) : (to <= item.start && item.start < from);
    if (crossed) item.callback();
    return;
  }
  if (item.dropped) return;
  TweenCore& t = *item.tween;
  if (t.TargetLost()) {
    // Only this part stops; the rest of the timeline and its callbacks play on.
    item.dropped = true;
    t.Drop();
    return;
  }
  if (to < item.start && !t.started) return;
  t.GotoNested(std::clamp(to - item.start, 0.0, t.FullSpan()), callbacks);
}

void SequenceCore::OnTerminate(bool withCallbacks) {
  for (Item& item : items_)
    if (item.tween && !item.dropped) item.tween->Terminate(withCallbacks);
}

}  // namespace engine::detail
