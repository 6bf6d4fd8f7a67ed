#include "engine/physics/detail/simulation_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <new>

namespace engine::detail {
namespace {

// Simulation islands over the dynamic bodies alone. Static and kinematic objects never join an
// island (they do not merge them), and their island tags stay at -1 from construction.
class IslandManager final : public btSimulationIslandManager {
 public:
  explicit IslandManager(const btAlignedObjectArray<btRigidBody*>& bodies) : bodies_(bodies) {}

  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    int index = 0;
    for (int i = 0; i < bodies_.size(); ++i) {
      btRigidBody* body = bodies_[i];
      if (!body->isStaticOrKinematicObject()) body->setIslandTag(index++);
      body->setCompanionId(-1);
      body->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
  }

  void storeIslandActivationState(btCollisionWorld*) override {
    int index = 0;
    for (int i = 0; i < bodies_.size(); ++i) {
      btRigidBody* body = bodies_[i];
      if (!body->isStaticOrKinematicObject()) {
        body->setIslandTag(getUnionFind().find(index));
        // Islands are built from these slots in the world's object array.
        getUnionFind().getElement(index).m_sz = body->getWorldArrayIndex();
        body->setCompanionId(-1);
        ++index;
      } else {
        body->setIslandTag(-1);
        body->setCompanionId(-2);
      }
    }
  }

 private:
  const btAlignedObjectArray<btRigidBody*>& bodies_;
};

}  // namespace

SimulationWorld::SimulationWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                 btConstraintSolver* solver, btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
  // The base made its own manager and frees whatever m_islandManager holds the same way.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  void* memory = btAlignedAlloc(sizeof(IslandManager), 16);
  m_islandManager = new (memory) IslandManager(m_nonStaticRigidBodies);
}

void SimulationWorld::updateAabbs() {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (m_forceUpdateAllAabbs || body->isActive()) updateSingleAabb(body);
  }
}

void SimulationWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isKinematicObject() && body->getActivationState() != ISLAND_SLEEPING) body->saveKinematicState(timeStep);
  }
}

}  // namespace engine::detail
