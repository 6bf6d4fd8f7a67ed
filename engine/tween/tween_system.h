#pragma once
// The tween service of one world: owns the running tweens and moves them on after Update and the
// frame's routines, before LateUpdate. Scaled tweens follow the time scale (0 freezes them);
// unscaled ones follow real time.
//
// Tweens are updated in the order they were created. A tween created during the update (in a
// callback) has its first update in the next frame. A tween whose target has been destroyed is
// dropped silently at its next update: no value is written and no callback runs, because its
// callbacks usually belong to that very object. Tweens still running when the world goes away are
// dropped the same way.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/frame_system.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

namespace engine {

class World;
class Material;

namespace detail {
class TweenCore;
}

class TweenSystem : public FrameSystem {
 public:
  TweenSystem() = default;
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  /// The world's tween service, added on first use.
  static TweenSystem& Of(World& world);
  /// The world's tween service, or null if nothing has tweened in it yet.
  static TweenSystem* Find(const World& world);

  void AfterUpdate(World& world) override;

  /// Registers a new tween (the shortcuts in tweens.h call this).
  Tween Add(std::shared_ptr<detail::TweenCore> core);
  Sequence NewSequence();

  /// Kills every tween bound to `target` (see Tween::Kill for `complete`); returns how many.
  /// Tweens inside sequences follow their sequence and are not counted.
  int Kill(const Object* target, bool complete = false);
  /// The same for tweens of a material.
  int Kill(const Material* material, bool complete = false);
  /// Kills every tween; returns how many.
  int KillAll(bool complete = false);
  /// True while a tween bound to `target` is running (paused ones included).
  bool IsTweening(const Object* target) const;
  bool IsTweening(const Material* material) const;
  /// Running top-level tweens and sequences.
  int ActiveCount() const;

 private:
  template <class Match>
  int KillMatching(Match match, bool complete);
  int KillCores(const std::vector<std::shared_ptr<detail::TweenCore>>& matched, bool complete);
  void IndexByTarget(std::size_t position);

  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  // The top-level tweens of each target as (target key, position in tweens_), sorted: killing
  // one object's tweens (every tweened object does as it is disabled) looks at that object's
  // alone, so freeing thousands of them stays linear. A flat list rather than a map of lists:
  // built in one pass and one sort, with no allocation per target. Tweens added meanwhile go
  // on the end, unsorted (their positions come after all the sorted ones), and are merged in
  // once there are enough of them. Dropped when the list shrinks or a tween changes its target,
  // rebuilt by the next Kill.
  std::vector<std::pair<std::uint64_t, std::size_t>> byTarget_;
  std::size_t byTargetSorted_ = 0;  // the sorted front of byTarget_
  bool byTargetValid_ = false;
  std::uint64_t byTargetRetargets_ = 0;
};

}  // namespace engine
