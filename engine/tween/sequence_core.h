#pragma once
// A timeline of nested tweens, intervals and callbacks, played as one tween.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  /// Places a tween at `time` (seconds); it becomes nested and is driven from here on.
  void InsertTween(double time, std::shared_ptr<TweenCore> tween);
  void InsertCallback(double time, std::function<void()> callback);
  /// Adds `seconds` of nothing at the end of the timeline.
  void AddInterval(double seconds);

  /// Where the last item added begins (Join places the next one there).
  double lastStart() const { return lastStart_; }
  /// The length of one loop as laid out so far.
  double length() const { return length_; }

 protected:
  bool OnStartup() override;
  void Render(double position, std::int64_t loopIndex, bool callbacks) override;
  void OnTerminate(bool withCallbacks) override;
  void OnRewind() override { local_ = -1.0; }

 private:
  struct Item {
    double start = 0;
    std::shared_ptr<TweenCore> tween;  // null for a callback
    std::function<void()> callback;
    bool dropped = false;  // its target is gone
  };

  double LocalTime(double position, std::int64_t loopIndex) const;
  void DriveTo(double to, bool callbacks);
  void DriveItem(Item& item, double from, double to, bool forward, bool callbacks);

  std::vector<Item> items_;
  double length_ = 0;
  double lastStart_ = 0;
  double local_ = -1.0;  // the timeline position shown last; -1 before the first, so items at 0 fire
  std::int64_t loopShown_ = 0;
};

}  // namespace engine::detail
