/*
 * Plays an endless vertical bob from the height found at enable time; killing the tween, not
 * OnDisable itself, restores the position.
 */
#include "game/util/floating_tweener.h"

#include "engine/tween/tweens.h"

namespace game {

void FloatingTweener::OnEnable() {
  startPosition_ = transform().position();
  engine::Ref<engine::Transform> target(&transform());
  const engine::Vector3 restore = startPosition_;
  engine::tween::DOMoveY(transform(), floatingPower, 2.0f)
      .SetRelative()
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .OnKill([target, restore] {
        // Restores the whole position, so x and z changes made during the bob are lost too.
        if (engine::Transform* t = target.get()) t->set_position(restore);
      });
}

void FloatingTweener::OnDisable() { engine::tween::DOKill(transform()); }

void FloatingTweener::HashState(engine::StateHasher& hasher) const { hasher.Add(startPosition_); }

}  // namespace game
