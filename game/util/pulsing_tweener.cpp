/*
 * Swings the scale endlessly between its value at enable time and a multiple of it, restoring the
 * former when the tween is killed.
 */
#include "game/util/pulsing_tweener.h"

#include "engine/tween/tweens.h"

namespace game {

void PulsingTweener::OnEnable() {
  startScale_ = transform().localScale();
  engine::Ref<engine::Transform> target(&transform());
  const engine::Vector3 restore = startScale_;
  // The target is absolute: scale 2 with pulsingPower 1.5 peaks at 3.
  engine::tween::DOScale(transform(), startScale_ * pulsingPower, Duration)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .OnKill([target, restore] {
        if (engine::Transform* t = target.get()) t->set_localScale(restore);
      });
}

void PulsingTweener::OnDisable() { engine::tween::DOKill(transform()); }

void PulsingTweener::HashState(engine::StateHasher& hasher) const { hasher.Add(startScale_); }

}  // namespace game
