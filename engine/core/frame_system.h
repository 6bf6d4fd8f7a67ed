#pragma once
// Engine services that take part in the loop (physics, tweens, the app's renderer) plug in here.

namespace engine {

class World;

class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  /// After FixedUpdate, once per physics step (deltaTime is the fixed step).
  virtual void PhysicsStep(World&, float /*fixedDeltaTime*/) {}
  /// After Update and the frame's routines, before LateUpdate.
  virtual void AfterUpdate(World&) {}
  /// After LateUpdate; the app draws here.
  virtual void Render(World&) {}
};

}  // namespace engine
