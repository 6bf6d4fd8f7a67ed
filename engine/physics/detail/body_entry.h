#pragma once
// What the physics keeps for one registered rigid body. The btRigidBody exists from registration
// on, so velocities and impulses given before the first step are kept; it joins the simulation
// world at the next step (dynamic bodies always, kinematic ones only with solid colliders, since
// without them they touch nothing there).
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace engine {
class PhysicsSystem;
}

namespace engine::detail {

struct ColliderEntry;

struct BodyEntry final : TransformObserver {
  PhysicsSystem* system = nullptr;
  Rigidbody* owner = nullptr;  // valid while the entry exists
  ObjectId id;
  std::vector<BodyEntry*>* dirtyList = nullptr;
  std::size_t slot = 0;

  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> colliders;  // attached colliders; the solid ones make up its shape
  btVector3 centerOfMass{0, 0, 0};     // in the object's frame, without scale
  bool inWorld = false;
  bool listed = false;            // in the system's list of simulated dynamic bodies
  std::size_t simulatedSlot = 0;

  bool awakeLastStep = false;
  bool reshape = true;    // solids or their placement changed
  bool moved = true;      // someone else than the write-back moved the transform
  bool writingBack = false;
  bool queued = false;
  std::optional<Vector3> movePosition;
  std::optional<Quaternion> moveRotation;

  void Queue() {
    if (queued) return;
    queued = true;
    dirtyList->push_back(this);
  }
  void OnTransformChanged(Transform&) override {
    if (writingBack) return;
    moved = true;
    Queue();
  }
};

}  // namespace engine::detail
