/*
 * Runs two endless tweens on one transform, a bob and a spin, and leaves undoing them to their
 * kill callbacks. OnEnable records the pose before either tween can change it; OnDisable only
 * kills.
 */
#include "game/util/floating_and_rotation_tweener.h"

#include "engine/tween/tweens.h"

namespace game {

void FloatingAndRotationTweener::OnEnable() {
  engine::Transform& t = transform();
  startPosition_ = t.position();
  startLocalEuler_ = t.localEulerAngles();
  const engine::Vector3 worldEuler = t.eulerAngles();
  engine::Ref<engine::Transform> target(&t);
  const engine::Vector3 position = startPosition_;
  const engine::Vector3 localEuler = startLocalEuler_;

  // Relative, so floatingPower is an offset: from y = 1 with 0.5 it swings between 1 and 1.5, 2 s
  // each way.
  engine::tween::DOMoveY(t, floatingPower, 2.0f)
      .SetRelative()
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .OnKill([target, position] {
        if (engine::Transform* tr = target.get()) tr->set_position(position);
      });
  // Incremental loops of 0 -> 360 on y keep it turning the same way without a jump.
  engine::tween::DORotate(t, {worldEuler.x, 360.0f, worldEuler.z}, 4.0f, engine::RotateMode::FullTurns)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental)
      .OnKill([target, localEuler] {
        // The spin runs on world angles, but the local ones are put back, so a parent turned
        // meanwhile still carries the object.
        if (engine::Transform* tr = target.get()) tr->set_localEulerAngles(localEuler);
      });
}

void FloatingAndRotationTweener::OnDisable() { engine::tween::DOKill(transform()); }

void FloatingAndRotationTweener::HashState(engine::StateHasher& hasher) const {
  hasher.Add(startPosition_);
  hasher.Add(startLocalEuler_);
}

}  // namespace game
