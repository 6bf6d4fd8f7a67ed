/*
 * Update records where a drag starts and where the pointer is now; FixedUpdate turns the
 * difference into a sideways offset and a roll, but only while the state is Running and the runner
 * is not holding. Start takes both the running object and the manager from the Runner beside it,
 * so without one nothing is steered.
 */
#include "game/running/horizontal_movement.h"

#include "engine/core/state_hash.h"
#include "engine/math/mathf.h"
#include "game/running/runner.h"

namespace game {

void HorizontalMovement::Start() {
  Runner* r = GetComponent<Runner>();
  runner = r;
  if (!r) return;
  _runningObject = r->runningObject;
  if (auto* m = r->Manager()) {
    _manager = m;
    m->OnStateChanged().AddMember(this, &HorizontalMovement::OnStateChanged);
    // The event reports only later changes, so the current state is read once here.
    _gameState = m->GameState();
  }
}

void HorizontalMovement::OnDestroy() {
  if (auto* m = _manager.get()) m->OnStateChanged().RemoveMember(this, &HorizontalMovement::OnStateChanged);
}

void HorizontalMovement::OnStateChanged(RunningGameState state) {
  if (engine::GameObject* ro = _runningObject.get()) ro->transform().set_localPosition({0, 0, 0});
  _gameState = state;
}

void HorizontalMovement::Update() {
  engine::Input& in = world().input;
  if (in.touchCount() > 1) return;
  const engine::Vector2 p2 = in.mousePosition();
  const engine::Vector3 pointer{p2.x, p2.y, 0};
  // A jump of more than threshold between two recorded positions ends the drag, and the last
  // recorded position stays in force.
  if (_isTouching && engine::Vector3::Distance(pointer, _currentTouchPosition) > threshold) {
    _isTouching = false;
    return;
  }
  if (in.GetMouseButtonDown(0)) {
    _isTouching = true;
    _startTouchPosition = pointer;
    // The drag is added to the position held at the press, so a new drag continues from there and
    // not from the middle.
    if (engine::GameObject* ro = _runningObject.get()) _initialObjectPosition = ro->transform().localPosition();
  }
  if (in.GetMouseButtonUp(0)) _isTouching = false;
  else if (_isTouching) _currentTouchPosition = pointer;
}

void HorizontalMovement::FixedUpdate() {
  if (_gameState != RunningGameState::Running) return;
  Runner* r = runner.get();
  if (!r || r->IsHolding) return;
  engine::GameObject* ro = _runningObject.get();
  if (!ro) return;
  // With maxDistance_ 2 and Sensitivity 1.7, a drag of 144 from the middle gives 144 / 1440 * 2 *
  // 1.7 = 0.34.
  float x = _initialObjectPosition.x +
            ((_currentTouchPosition.x - _startTouchPosition.x) / kReferenceWidth * maxDistance_) * Sensitivity;
  x = engine::Mathf::Clamp(x, -maxDistance_, maxDistance_);
  x = engine::Mathf::Clamp(x, -kHardLimit, kHardLimit);
  userInput_ = x;
  ro->transform().set_localPosition({x, _initialObjectPosition.y, _initialObjectPosition.z});
  // The roll is the share of the half-width used: 0.34 of 2 at RotationFactor 30 gives -5.1
  // degrees. A zero half-width would divide by zero, so it gives no roll.
  const float roll = maxDistance_ != 0 ? -(x / maxDistance_) * RotationFactor : 0.0f;
  ro->transform().set_localRotation(engine::Quaternion::Euler(0, 0, roll));
}

void HorizontalMovement::HashState(engine::StateHasher& h) const {
  h.Add(userInput_);
  h.Add(maxDistance_);
  h.Add(_isTouching);
}

}  // namespace game
