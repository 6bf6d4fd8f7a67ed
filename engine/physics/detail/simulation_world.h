#pragma once
// Bullet's dynamics world walks every collision object several times a step (box refresh,
// kinematic state, island bookkeeping), so a scene with thousands of static solids would pay
// for all of them. This world walks only its moving bodies; static objects keep their boxes
// until their owner moves them and updates the box itself.
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

class SimulationWorld final : public btDiscreteDynamicsWorld {
 public:
  SimulationWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration);

  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;
};

}  // namespace engine::detail
