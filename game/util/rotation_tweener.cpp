/*
 * Starts an endless linear spin on enable and kills it on disable; the kill callback, not
 * OnDisable, writes back the rotation read beforehand.
 */
#include "game/util/rotation_tweener.h"

#include "engine/tween/tweens.h"

namespace game {

void RotationTweener::OnEnable() {
  // Read before the tween starts, so the restore goes to the pose before the spin and not to a
  // turning angle.
  originalRotation = transform().eulerAngles();
  engine::Ref<RotationTweener> self(this);
  // Speed-based: the tween's length is the angle to turn divided by `speed`.
  engine::tween::DORotate(transform(), {0.0f, 0.0f, 360.0f}, speed, engine::RotateMode::FullTurns)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental)
      .SetSpeedBased()
      .OnKill([self] {
        if (RotationTweener* s = self.get()) s->transform().set_eulerAngles(s->originalRotation);
      });
}

void RotationTweener::OnDisable() { engine::tween::DOKill(transform()); }

void RotationTweener::HashState(engine::StateHasher& hasher) const { hasher.Add(originalRotation); }

}  // namespace game
