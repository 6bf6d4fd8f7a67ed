#pragma once
// The world's physics: a Bullet simulation for rigid bodies and the static solids they touch,
// and a separate contact world where every collider has a proxy for trigger events. Keeping the
// thousands of static triggers of a track out of the simulation, and updating only proxies whose
// transform changed, keeps a step's cost proportional to what moves, not to the track's length.
//
// One physics step (PhysicsStep, after FixedUpdate):
//   1. MovePosition/MoveRotation targets are applied to their transforms;
//   2. changed colliders and bodies are rebuilt or re-posed in Bullet (transforms are watched,
//      never polled), kinematic bodies take their transform's pose;
//   3. the simulation advances exactly one fixed step;
//   4. awake dynamic bodies write their pose back to their transforms;
//   5. moved proxies are updated, the contact world finds overlapping pairs (broadphase, then an
//      exact narrowphase test), and the pairs that started or stopped touching raise
//      OnTriggerExit, then OnTriggerEnter, in registration order of the colliders.
//
// Created by the first collider or body enabled in a world (PhysicsSystem::Of).
#include <cstdint>
#include <memory>

#include "engine/core/frame_system.h"
#include "engine/math/vector.h"

namespace engine {

class World;
class Collider;
class Rigidbody;
namespace detail {
struct ColliderEntry;
struct BodyEntry;
}  // namespace detail

class PhysicsSystem final : public FrameSystem {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  /// The world's physics, added on first use.
  static PhysicsSystem& Of(World& world);

  /// Default (0, -9.81, 0). Changing it wakes every dynamic body.
  Vector3 gravity() const { return gravity_; }
  void set_gravity(Vector3 gravity);

  void PhysicsStep(World& world, float fixedDeltaTime) override;

  /// Registered colliders and bodies, and the pairs touching after the last step.
  std::size_t colliderCount() const;
  std::size_t bodyCount() const;
  std::size_t touchingPairCount() const;
  /// True if the two colliders touched in the last step (for tests and tools).
  bool AreTouching(const Collider& a, const Collider& b) const;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  void AddCollider(Collider& collider);
  static void RemoveCollider(Collider& collider);
  static void ColliderChanged(Collider& collider);
  void AddBody(Rigidbody& body);
  static void RemoveBody(Rigidbody& body);
  /// Applies a changed mass, drag, gravity flag or constraint to a registered body.
  static void BodySettingsChanged(Rigidbody& body);
  /// Switches a registered body between kinematic and dynamic.
  static void BodyTypeChanged(Rigidbody& body);
  /// Brings pending shape changes into Bullet now (for calls that need the body's inertia).
  static void Flush(Rigidbody& body);

  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
