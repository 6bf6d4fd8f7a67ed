/*
 * Bullet hands each broadphase pair to NearCallback, which filters it, runs the default
 * narrowphase and records it in tested_. That list only grows during a dispatch, so the caller
 * clears it first. Its pointers lead into the broadphase's pair cache and must be read before the
 * pairs change.
 */
#include "engine/physics/detail/contact_dispatcher.h"

namespace engine::detail {

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
  setNearCallback(&ContactDispatcher::NearCallback);
}

void ContactDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  auto& self = static_cast<ContactDispatcher&>(dispatcher);
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!a->isActive() && !b->isActive()) return;  // neither moved: the last result stands
  // A new pair has no algorithm until defaultNearCallback creates one, so it has no old points to
  // drop.
  if (pair.m_algorithm) {
    // Persistent manifolds keep points from earlier steps; a trigger test wants only today's.
    self.scratch_.resize(0);
    pair.m_algorithm->getAllContactManifolds(self.scratch_);
    for (int i = 0; i < self.scratch_.size(); ++i) self.scratch_[i]->clearManifold();
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  self.tested_.push_back(&pair);
}

bool ContactDispatcher::Overlapping(const btBroadphasePair& pair, btManifoldArray& scratch) {
  if (!pair.m_algorithm) return false;
  scratch.resize(0);
  pair.m_algorithm->getAllContactManifolds(scratch);
  for (int i = 0; i < scratch.size(); ++i) {
    const btPersistentManifold* m = scratch[i];
    // Bullet also keeps points for shapes that are close but apart, with a positive distance. Only
    // a negative one counts: -0.01 overlaps, while 0 does not.
    for (int p = 0; p < m->getNumContacts(); ++p)
      if (m->getContactPoint(p).getDistance() < 0) return true;
  }
  return false;
}

}  // namespace engine::detail
