#pragma once
// What the physics keeps for one registered collider: its Bullet objects and the state they were
// built from. Owned by the PhysicsSystem; the collider holds a pointer while it is registered.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace engine {
class PhysicsSystem;
}

namespace engine::detail {

struct BodyEntry;

struct ColliderEntry final : TransformObserver {
  PhysicsSystem* system = nullptr;
  Collider* owner = nullptr;  // valid while the entry exists: the collider removes it first
  ObjectId id;
  std::uint64_t sequence = 0;
  std::vector<ColliderEntry*>* dirtyList = nullptr;
  std::size_t slot = 0;  // position in the system's list

  // What the Bullet objects were built from.
  bool built = false;
  ColliderShape shape;
  bool trigger = false;
  BodyEntry* body = nullptr;
  btTransform localToBody = btTransform::getIdentity();  // shape pose in the body object's frame

  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> query;  // in the contact world: trigger events
  std::unique_ptr<btCollisionObject> solid;  // in the simulation: a static solid collider

  bool rebuild = true;  // shape, trigger flag or attachment may have changed
  bool moved = true;    // the transform may have moved
  bool queued = false;
  // The proxy moved or was built since the last contact pass: its pairs get a fresh test. Pairs
  // of proxies that stayed put keep their last result.
  bool awake = false;

  void Queue() {
    if (queued) return;
    queued = true;
    dirtyList->push_back(this);
  }
  void OnTransformChanged(Transform&) override {
    moved = true;
    Queue();
  }
};

}  // namespace engine::detail
