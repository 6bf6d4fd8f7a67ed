// How the physics mirrors the scene.
//
// Two Bullet worlds share one collision configuration:
//   - the simulation (btDiscreteDynamicsWorld) holds rigid bodies, each with a compound of its
//     solid colliders, and static solid colliders. Dynamic bodies are always in it; kinematic
//     bodies only when they have solid colliders to push dynamic bodies with.
//   - the contact world (btCollisionWorld, never stepped as a whole) holds one proxy per collider,
//     for trigger events. Filter groups keep static proxies from ever pairing with each other, so
//     the broadphase pairs exist only around things that carry a rigid body.
//
// Nothing is polled: colliders and bodies watch their transforms and queue themselves when they
// move, and a step touches only what is queued. In the contact world a proxy is awake only in
// the step it moved or was built; the dispatcher tests just the pairs with an awake proxy, and
// every other pair keeps its last result.
#include "engine/physics/physics_system.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/body_entry.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/collider_entry.h"
#include "engine/physics/detail/contact_dispatcher.h"
#include "engine/physics/detail/simulation_world.h"
#include "engine/physics/detail/trigger_tracker.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::FromBt;
using detail::ToBt;

namespace {

// Contact world groups. A pair needs a trigger and a rigid body, so static against static is
// filtered out by the broadphase itself.
enum ContactGroup : int { kStaticSolid = 1, kStaticTrigger = 2, kBodySolid = 4, kBodyTrigger = 8 };

int ContactMask(int group) {
  switch (group) {
    case kStaticSolid: return kBodyTrigger;
    case kStaticTrigger: return kBodySolid | kBodyTrigger;
    case kBodySolid: return kStaticTrigger | kBodyTrigger;
    default: return kStaticSolid | kStaticTrigger | kBodySolid | kBodyTrigger;
  }
}

// Simulation groups. Kinematic bodies only meet dynamic ones: nothing else can move.
enum SimulationGroup : int { kSimStatic = 1, kSimDynamic = 2, kSimKinematic = 4 };

// Bullet multiplies the two objects' friction, so two default objects meet at 0.6.
constexpr btScalar kFriction = 0.7745967f;
// Speeds under which a body may fall asleep (m/s, rad/s), held for Bullet's two seconds.
constexpr btScalar kLinearSleepSpeed = 0.1f;
constexpr btScalar kAngularSleepSpeed = 0.1f;
constexpr btScalar kBoxMargin = 0.001f;

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // Bullet rounds box edges by the margin (4 cm by default); a trigger should end where its
      // faces do. Boxes meet boxes through an exact test, so a thin margin costs no stability.
      auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
      box->setMargin(std::min(box->getMargin(), kBoxMargin));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case ColliderShape::Kind::Capsule: {
      const btScalar cylinder = std::max(0.0f, s.height - 2.0f * s.radius);
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
      return std::make_unique<btCapsuleShape>(s.radius, cylinder);
    }
  }
  return std::make_unique<btSphereShape>(s.radius);
}

float Volume(const ColliderShape& s) {
  constexpr float kBall = 4.0f / 3.0f * Mathf::PI;
  switch (s.kind) {
    case ColliderShape::Kind::Box: return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case ColliderShape::Kind::Sphere: return kBall * s.radius * s.radius * s.radius;
    case ColliderShape::Kind::Capsule:
      return Mathf::PI * s.radius * s.radius * (s.height - 2.0f * s.radius) + kBall * s.radius * s.radius * s.radius;
  }
  return 0.0f;
}

// Bullet damps by (1 - d)^dt per step; this d gives the 1 / (1 + drag · dt) the API promises.
btScalar DampingFor(float drag, float step) {
  if (!(drag > 0) || !(step > 0)) return 0;
  return static_cast<btScalar>(1.0 - std::pow(1.0 + static_cast<double>(step) * drag, -1.0 / step));
}

btVector3 Factors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return {HasAny(c, x) ? 0.0f : 1.0f, HasAny(c, y) ? 0.0f : 1.0f, HasAny(c, z) ? 0.0f : 1.0f};
}

// A fixed permutation (Fisher-Yates on splitmix64), the same on every platform.
template <class T>
void Shuffle(std::vector<T>& items) {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (std::size_t i = items.size(); i > 1; --i) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    std::swap(items[i - 1], items[static_cast<std::size_t>(z % i)]);
  }
}

btTransform ObjectPose(const Transform& t) { return ToBt(t.rotation(), t.position()); }
btTransform ShapePose(const Collider& c) { return ToBt(c.transform().rotation(), c.worldCenter()); }

bool SamePlacement(const btTransform& a, const btTransform& b) {
  // Write-back round trips leave float noise; real moves are far larger.
  const btScalar dot = std::fabs(a.getRotation().dot(b.getRotation()));
  return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f && dot > 1.0f - 1e-7f;
}

// Wakes the dynamic bodies whose broadphase box meets a box (a static solid moved or went away).
struct WakeBodies final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* body = btRigidBody::upcast(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (body && !body->isStaticOrKinematicObject()) body->activate(true);
    return true;
  }
};

}  // namespace

struct PhysicsSystem::Impl {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher simDispatcher{&configuration};
  btDbvtBroadphase simBroadphase;
  btSequentialImpulseConstraintSolver solver;
  detail::SimulationWorld simulation{&simDispatcher, &simBroadphase, &solver, &configuration};
  detail::ContactDispatcher contactDispatcher{&configuration};
  btDbvtBroadphase contactBroadphase;
  btCollisionWorld contacts{&contactDispatcher, &contactBroadphase, &configuration};

  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<ColliderEntry*> dirtyColliders;
  std::vector<BodyEntry*> dirtyBodies;
  std::vector<BodyEntry*> simulated;  // dynamic bodies in the simulation
  std::vector<ColliderEntry*> awake;  // proxies awake for the next contact pass
  // Entries of removed colliders still listed in dirtyColliders or awake: they drop out of the
  // lists when these are next read and are freed then, so removing thousands of colliders never
  // searches the lists once per collider.
  std::vector<std::unique_ptr<ColliderEntry>> retired;
  detail::TriggerTracker tracker;
  std::vector<detail::TriggerEvent> events;
  btManifoldArray manifolds;
  std::uint64_t nextSequence = 1;
  float stepLength = 0.02f;
  int simTidySize = 0;
  int contactTidySize = 0;

  Impl() {
    // Only what moved gets a new box; static objects sleep and are updated by hand.
    simulation.setForceUpdateAllAabbs(false);
    contacts.setForceUpdateAllAabbs(false);
    // Bullet re-balances its static tree by a share of its size every step after anything
    // settles, which costs in proportion to the track. TidyTree rebuilds it once instead.
    simBroadphase.m_fupdates = 0;
    contactBroadphase.m_fupdates = 0;
    // Pairs live only around bodies, so checking them all for staleness each step is cheap and
    // keeps the pair list from growing along the runner's path.
    contactBroadphase.m_cupdates = 100;
  }

  // Proxies that stop moving join the broadphase's static tree one by one; a track built in
  // order would make it a long chain. After a large batch the tree is rebuilt top-down.
  static void TidyTree(btDbvtBroadphase& broadphase, int& tidySize) {
    btDbvt& fixed = broadphase.m_sets[1];
    tidySize = std::min(tidySize, fixed.m_leaves);  // a scene unloaded: count growth from here
    if (fixed.m_leaves < 256 || fixed.m_leaves < tidySize + tidySize / 4) return;
    fixed.optimizeTopDown();
    tidySize = fixed.m_leaves;
  }

  // --- helpers -------------------------------------------------------------------------------

  void Wake(ColliderEntry& e) {
    if (e.awake || !e.query) return;
    e.awake = true;
    e.query->setActivationState(ACTIVE_TAG);
    awake.push_back(&e);
  }

  void WakeBodiesNear(const btCollisionObject& object) {
    if (simulated.empty()) return;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    WakeBodies wake;
    simBroadphase.aabbTest(lo, hi, wake);
  }

  // The game objects that carry a registered body, sorted: a collider's ancestors are looked
  // through for a body only where one can be (a track has thousands of colliders and a handful
  // of bodies).
  std::vector<const GameObject*> BodyOwners() const {
    std::vector<const GameObject*> owners;
    owners.reserve(bodies.size());
    for (const auto& b : bodies) owners.push_back(&b->owner->gameObject());
    std::sort(owners.begin(), owners.end());
    return owners;
  }

  static BodyEntry* ResolveBody(const Collider& c, const std::vector<const GameObject*>& owners) {
    if (owners.empty()) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
      const GameObject& go = t->gameObject();
      if (!std::binary_search(owners.begin(), owners.end(), &go)) continue;
      for (const auto& component : go.components()) {
        auto* body = dynamic_cast<Rigidbody*>(component.get());
        if (body && body->entry_) return body->entry_;
      }
    }
    return nullptr;
  }

  void QueueBody(BodyEntry& b, bool reshape) {
    if (reshape) b.reshape = true;
    b.Queue();
  }

  // --- colliders -----------------------------------------------------------------------------

  void TeardownCollider(ColliderEntry& e) {
    if (e.query) {
      contacts.removeCollisionObject(e.query.get());
      e.query.reset();
    }
    if (e.solid) {
      WakeBodiesNear(*e.solid);
      simulation.removeCollisionObject(e.solid.get());
      e.solid.reset();
    }
    if (e.body) {
      BodyEntry& b = *e.body;
      std::erase(b.colliders, &e);
      if (!e.trigger) {
        // The compound must not keep a shape that is about to go.
        b.compound->removeChildShape(e.btShape.get());
        QueueBody(b, true);
      }
      e.body = nullptr;
    }
    e.btShape.reset();
    e.built = false;
  }

  void BuildCollider(ColliderEntry& e, BodyEntry* body, const ColliderShape& shape, bool trigger, const btTransform& pose) {
    TeardownCollider(e);
    e.shape = shape;
    e.trigger = trigger;
    e.btShape = MakeShape(shape);

    e.query = std::make_unique<btCollisionObject>();
    e.query->setCollisionShape(e.btShape.get());
    e.query->setWorldTransform(pose);
    e.query->setUserPointer(&e);
    e.query->setCollisionFlags(e.query->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    const int group = body ? (e.trigger ? kBodyTrigger : kBodySolid) : (e.trigger ? kStaticTrigger : kStaticSolid);
    contacts.addCollisionObject(e.query.get(), group, ContactMask(group));
    Wake(e);

    if (!e.trigger && !body) {
      e.solid = std::make_unique<btCollisionObject>();
      e.solid->setCollisionShape(e.btShape.get());
      e.solid->setWorldTransform(pose);
      e.solid->setFriction(kFriction);
      e.solid->setUserPointer(&e);
      // Asleep, so the simulation never refreshes its box; moves update it by hand.
      e.solid->setActivationState(ISLAND_SLEEPING);
      simulation.addCollisionObject(e.solid.get(), kSimStatic, kSimDynamic);
      WakeBodiesNear(*e.solid);
    }
    if (body) {
      e.body = body;
      body->colliders.push_back(&e);
      if (!e.trigger) QueueBody(*body, true);
    }
    e.built = true;
  }

  void MoveCollider(ColliderEntry& e, const btTransform& pose, bool checkPlacement) {
    e.query->setWorldTransform(pose);
    contacts.updateSingleAabb(e.query.get());
    Wake(e);
    if (e.solid) {
      WakeBodiesNear(*e.solid);
      e.solid->setWorldTransform(pose);
      simulation.updateSingleAabb(e.solid.get());
      WakeBodiesNear(*e.solid);
    }
    if (checkPlacement && e.body && !e.trigger) {
      // A solid collider that moved relative to its body changes the body's shape.
      const btTransform local = ObjectPose(e.body->owner->transform()).inverse() * pose;
      if (!SamePlacement(local, e.localToBody)) QueueBody(*e.body, true);
    }
  }

  // What a collider's Bullet objects are made from, read from its component and transforms.
  struct ColliderUpdate {
    ColliderEntry* entry;
    BodyEntry* body;
    ColliderShape shape;
    btTransform pose;
    bool rebuild;
    bool trigger;
  };

  ColliderUpdate ReadCollider(ColliderEntry& e, const std::vector<const GameObject*>& owners) {
    ColliderUpdate u{&e, nullptr, {}, {}, e.rebuild || !e.built, false};
    const bool moved = e.moved;
    e.rebuild = e.moved = false;
    if (!u.rebuild && !moved) {
      // Nothing to do, but it keeps its place in the list: the shuffle's order depends on the
      // list's length, and with it the broadphase tree and every seeded replay.
      u.entry = nullptr;
      return u;
    }
    const Collider& c = *e.owner;
    // A move may be a new parent, so the attachment is looked up again.
    u.body = ResolveBody(c, owners);
    u.shape = c.ScaledShape(c.transform().lossyScale());
    u.trigger = c.isTrigger();
    u.pose = ShapePose(c);
    return u;
  }

  void ApplyCollider(const ColliderUpdate& u, bool checkPlacement) {
    ColliderEntry& e = *u.entry;
    if (u.rebuild || u.body != e.body || u.shape != e.shape || u.trigger != e.trigger) {
      BuildCollider(e, u.body, u.shape, u.trigger, u.pose);
    } else {
      MoveCollider(e, u.pose, checkPlacement);
    }
  }

  void ProcessDirtyColliders(bool checkPlacement) {
    std::vector<ColliderEntry*> batch;
    batch.swap(dirtyColliders);
    // Removed ones first, keeping the order of the rest (the shuffle below depends on it).
    std::erase_if(batch, [](ColliderEntry* e) {
      if (e->owner) return false;
      e->queued = false;
      return true;
    });
    FreeRetired();
    if (batch.empty()) return;
    // Components and transforms are read in the order they were queued, which is the order a
    // track was built in and so the order they sit in memory; only the Bullet calls below go in
    // shuffled order. Nothing those calls do changes what was read.
    const std::vector<const GameObject*> owners = BodyOwners();
    std::vector<ColliderUpdate> updates;
    updates.reserve(batch.size());
    for (ColliderEntry* e : batch) {
      e->queued = false;
      updates.push_back(ReadCollider(*e, owners));
    }
    // A broadphase tree grown in the order a track was laid out degenerates into a chain, and
    // then every insert walks it all. A fixed shuffle of large batches keeps it shallow.
    if (updates.size() >= 64) Shuffle(updates);
    for (const ColliderUpdate& u : updates)
      if (u.entry) ApplyCollider(u, checkPlacement);
  }

  // --- bodies --------------------------------------------------------------------------------

  void RemoveFromSimulation(BodyEntry& b) {
    if (!b.inWorld) return;
    simulation.removeRigidBody(b.body.get());
    b.inWorld = false;
    if (b.listed) {
      BodyEntry* last = simulated.back();
      simulated[b.simulatedSlot] = last;
      last->simulatedSlot = b.simulatedSlot;
      simulated.pop_back();
      b.listed = false;
    }
  }

  void AddToSimulation(BodyEntry& b) {
    const bool kinematic = b.owner->isKinematic();
    const bool hasSolids = b.compound->getNumChildShapes() > 0;
    if (kinematic && !hasSolids) return;  // it would touch nothing in the simulation
    const int group = kinematic ? kSimKinematic : kSimDynamic;
    const int mask = !hasSolids ? 0 : kinematic ? kSimDynamic : (kSimStatic | kSimDynamic | kSimKinematic);
    simulation.addRigidBody(b.body.get(), group, mask);
    b.inWorld = true;
    b.body->activate(true);
    if (!kinematic) {
      b.listed = true;
      b.simulatedSlot = simulated.size();
      simulated.push_back(&b);
    }
  }

  void ApplyGravity(BodyEntry& b, Vector3 gravity) {
    const Rigidbody& rb = *b.owner;
    b.body->setGravity(rb.useGravity() && !rb.isKinematic() ? ToBt(gravity) : btVector3(0, 0, 0));
  }

  void ApplyMass(BodyEntry& b, Vector3 gravity) {
    const Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (rb.isKinematic()) {
      body.setMassProps(0, btVector3(0, 0, 0));
      // Mass zero marks a body static; a kinematic one must stay in the moving set.
      body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
      btVector3 inertia;
      if (b.compound->getNumChildShapes() > 0) {
        b.compound->calculateLocalInertia(rb.mass(), inertia);
      } else {
        inertia = btVector3(1, 1, 1) * (0.1f * rb.mass());  // a ball of half a metre
      }
      body.setMassProps(rb.mass(), inertia);
      body.setCollisionFlags(flags);
    }
    body.updateInertiaTensor();
    ApplyGravity(b, gravity);
  }

  void ApplySettings(BodyEntry& b) {
    const Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    body.setDamping(DampingFor(rb.drag(), stepLength), DampingFor(rb.angularDrag(), stepLength));
    using C = RigidbodyConstraints;
    body.setLinearFactor(Factors(rb.constraints(), C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    body.setAngularFactor(Factors(rb.constraints(), C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
  }

  btTransform BodyPose(const BodyEntry& b) const {
    return ObjectPose(b.owner->transform()) * btTransform(btQuaternion::getIdentity(), b.centerOfMass);
  }

  void Reshape(BodyEntry& b, Vector3 gravity) {
    RemoveFromSimulation(b);
    const btTransform objectPose = ObjectPose(b.owner->transform());
    const btTransform toObject = objectPose.inverse();
    std::vector<ColliderEntry*> solids;
    for (ColliderEntry* c : b.colliders)
      if (!c->trigger) solids.push_back(c);
    std::sort(solids.begin(), solids.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->sequence < y->sequence; });

    // The centre of mass sits at the volume centre of the solid colliders.
    btVector3 center(0, 0, 0);
    float volume = 0;
    for (ColliderEntry* s : solids) {
      s->localToBody = toObject * ShapePose(*s->owner);
      const float v = std::max(Volume(s->shape), 1e-9f);
      center += s->localToBody.getOrigin() * v;
      volume += v;
    }
    if (volume > 0) center /= volume;
    auto compound = std::make_unique<btCompoundShape>(false);
    for (ColliderEntry* s : solids) {
      btTransform child = s->localToBody;
      child.setOrigin(child.getOrigin() - center);
      compound->addChildShape(child, s->btShape.get());
    }
    b.centerOfMass = center;
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    ApplyMass(b, gravity);
    b.body->setCenterOfMassTransform(objectPose * btTransform(btQuaternion::getIdentity(), center));

    // Fast small bodies sweep a sphere so they do not pass through thin floors.
    btScalar ccd = 0;
    if (!solids.empty() && !b.owner->isKinematic()) {
      btVector3 lo, hi;
      b.compound->getAabb(btTransform::getIdentity(), lo, hi);
      const btVector3 half = (hi - lo) * 0.5f;
      ccd = std::min({half.x(), half.y(), half.z()});
    }
    b.body->setCcdMotionThreshold(ccd);
    b.body->setCcdSweptSphereRadius(ccd * 0.9f);
    AddToSimulation(b);
  }

  void PushPose(BodyEntry& b) {
    // For kinematic bodies the previous pose stays as the interpolation start, so the
    // simulation sees them sweep and gives what they hit the right push.
    b.body->setCenterOfMassTransform(BodyPose(b));
    if (b.inWorld) b.body->activate(true);
  }

  void ProcessDirtyBodies(Vector3 gravity) {
    std::vector<BodyEntry*> batch;
    batch.swap(dirtyBodies);
    for (BodyEntry* b : batch) {
      b->queued = false;
      if (b->reshape) {
        b->reshape = false;
        b->moved = false;
        Reshape(*b, gravity);
      } else if (b->moved) {
        b->moved = false;
        PushPose(*b);
      }
    }
  }

  void ApplyMoves() {
    // Copy: setting a transform queues its children's bodies.
    const std::vector<BodyEntry*> batch = dirtyBodies;
    for (BodyEntry* b : batch) {
      if (!b->movePosition && !b->moveRotation) continue;
      Transform& t = b->owner->transform();
      if (b->movePosition) t.set_position(*b->movePosition);
      if (b->moveRotation) t.set_rotation(*b->moveRotation);
      b->movePosition.reset();
      b->moveRotation.reset();
    }
  }

  void WriteBack() {
    for (BodyEntry* b : simulated) {
      const bool active = b->body->isActive();
      // The step that put a body to sleep still moved it a little.
      if (!active && !b->awakeLastStep) continue;
      b->awakeLastStep = active;
      const btTransform pose =
          b->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b->centerOfMass);
      b->writingBack = true;
      b->owner->transform().SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      b->writingBack = false;
    }
  }

  // --- contacts ------------------------------------------------------------------------------

  void FindTouchingPairs() {
    contactBroadphase.calculateOverlappingPairs(&contactDispatcher);
    TidyTree(contactBroadphase, contactTidySize);
    contactDispatcher.ClearTested();
    btOverlappingPairCache* cache = contactBroadphase.getOverlappingPairCache();
    contactDispatcher.dispatchAllCollisionPairs(cache, contacts.getDispatchInfo(), &contactDispatcher);

    tracker.BeginStep();
    for (btBroadphasePair* pair : contactDispatcher.tested()) {
      auto* a = static_cast<ColliderEntry*>(static_cast<btCollisionObject*>(pair->m_pProxy0->m_clientObject)->getUserPointer());
      auto* b = static_cast<ColliderEntry*>(static_cast<btCollisionObject*>(pair->m_pProxy1->m_clientObject)->getUserPointer());
      if (a->body && a->body == b->body) continue;  // parts of one body never trigger each other
      if (!detail::ContactDispatcher::Overlapping(*pair, manifolds)) continue;
      tracker.Touch({a->sequence, b->sequence, a->id, b->id, a, b});
    }
    // Pairs of proxies that both stayed put were not tested: they touch as long as the
    // broadphase still pairs them.
    for (const detail::TriggerPair& p : tracker.touching()) {
      if (p.firstEntry->awake || p.secondEntry->awake) continue;
      if (cache->findPair(p.firstEntry->query->getBroadphaseHandle(), p.secondEntry->query->getBroadphaseHandle()))
        tracker.Touch(p);
    }
    events.clear();
    tracker.EndStep(events);

    for (ColliderEntry* e : awake) {
      e->awake = false;
      if (e->query) e->query->setActivationState(ISLAND_SLEEPING);
    }
    awake.clear();
    FreeRetired();
  }

  void FreeRetired() {
    std::erase_if(retired, [](const std::unique_ptr<ColliderEntry>& e) { return !e->queued && !e->awake; });
  }
};

namespace {

// A collider an event names: alive, though a handler may have disabled or deactivated it since.
Collider* ResolveCollider(ObjectId id) { return dynamic_cast<Collider*>(Object::Resolve(id)); }

void Deliver(ObjectId selfId, ObjectId otherId, detail::TriggerEvent::Kind kind) {
  Collider* self = ResolveCollider(selfId);
  if (!self || !ResolveCollider(otherId)) return;
  // The collider's object, then its rigid body's object when that is an ancestor.
  ObjectId targets[2] = {self->gameObject().id(), {}};
  if (Rigidbody* body = self->attachedRigidbody(); body && &body->gameObject() != &self->gameObject())
    targets[1] = body->gameObject().id();
  for (ObjectId targetId : targets) {
    auto* target = dynamic_cast<GameObject*>(Object::Resolve(targetId));
    if (!target) continue;
    std::vector<ObjectId> behaviours;
    for (const auto& c : target->components())
      if (dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(c->id());
    for (ObjectId id : behaviours) {
      // Any call may destroy or deactivate anything: check again before each one.
      Collider* other = ResolveCollider(otherId);
      if (!ResolveCollider(selfId) || !other) return;
      target = dynamic_cast<GameObject*>(Object::Resolve(targetId));
      if (!target || !target->activeInHierarchy()) break;
      // Disabled behaviours hear of contacts too, so a switched-off script can still react.
      auto* b = dynamic_cast<Behaviour*>(Object::Resolve(id));
      if (!b || !b->awakened() || b->destroyPending()) continue;
      if (kind == detail::TriggerEvent::Kind::Enter) b->OnTriggerEnter(*other);
      else b->OnTriggerExit(*other);
    }
  }
}

}  // namespace

// --- the system --------------------------------------------------------------------------------

PhysicsSystem::PhysicsSystem(World& world) : impl_(std::make_unique<Impl>()) {
  impl_->stepLength = world.time.fixedDeltaTime();
}

PhysicsSystem::~PhysicsSystem() {
  Impl& im = *impl_;
  // Normally empty by now (objects go before systems); otherwise let the components go free.
  for (auto& e : im.colliders) {
    im.TeardownCollider(*e);
    e->owner->transform().RemoveObserver(e.get());
    e->owner->entry_ = nullptr;
  }
  for (auto& b : im.bodies) {
    im.RemoveFromSimulation(*b);
    b->owner->transform().RemoveObserver(b.get());
    b->owner->entry_ = nullptr;
  }
}

PhysicsSystem& PhysicsSystem::Of(World& world) {
  if (auto* system = world.GetSystem<PhysicsSystem>()) return *system;
  return world.AddSystem<PhysicsSystem>(world);
}

void PhysicsSystem::set_gravity(Vector3 gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
    Debug::LogError("PhysicsSystem: gravity must be finite");
    return;
  }
  gravity_ = gravity;
  for (auto& b : impl_->bodies) {
    impl_->ApplyGravity(*b, gravity_);
    if (b->inWorld) b->body->activate(true);
  }
}

std::size_t PhysicsSystem::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsSystem::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsSystem::touchingPairCount() const { return impl_->tracker.touching().size(); }

bool PhysicsSystem::AreTouching(const Collider& a, const Collider& b) const {
  if (!a.entry_ || !b.entry_) return false;
  return impl_->tracker.IsTouching(a.sequence_, b.sequence_);
}

void PhysicsSystem::PhysicsStep(World&, float fixedDeltaTime) {
  if (!(fixedDeltaTime > 0)) return;
  Impl& im = *impl_;
  if (fixedDeltaTime != im.stepLength) {
    im.stepLength = fixedDeltaTime;
    for (auto& b : im.bodies) im.ApplySettings(*b);
  }
  im.ApplyMoves();
  im.ProcessDirtyColliders(true);
  im.ProcessDirtyBodies(gravity_);
  // Exactly one step of the given length: no substeps, no interpolation.
  im.simulation.stepSimulation(fixedDeltaTime, 0);
  Impl::TidyTree(im.simBroadphase, im.simTidySize);
  im.WriteBack();
  im.ProcessDirtyColliders(false);
  im.FindTouchingPairs();

  // Handlers may change anything, so the list is a copy and every call checks again.
  const std::vector<detail::TriggerEvent> events = im.events;
  for (const detail::TriggerEvent& e : events) {
    Deliver(e.pair.firstId, e.pair.secondId, e.kind);
    Deliver(e.pair.secondId, e.pair.firstId, e.kind);
  }
}

// --- registration ------------------------------------------------------------------------------

void PhysicsSystem::AddCollider(Collider& c) {
  if (c.entry_) return;
  Impl& im = *impl_;
  auto owned = std::make_unique<ColliderEntry>();
  ColliderEntry* e = owned.get();
  e->system = this;
  e->owner = &c;
  e->id = c.id();
  if (c.sequence_ == 0) c.sequence_ = im.nextSequence++;
  e->sequence = c.sequence_;
  e->dirtyList = &im.dirtyColliders;
  e->slot = im.colliders.size();
  im.colliders.push_back(std::move(owned));
  c.entry_ = e;
  c.transform().AddObserver(e);
  e->Queue();
}

void PhysicsSystem::RemoveCollider(Collider& c) {
  ColliderEntry* e = c.entry_;
  if (!e) return;
  Impl& im = *e->system->impl_;
  im.TeardownCollider(*e);
  im.tracker.Forget(e->sequence);
  c.transform().RemoveObserver(e);
  c.entry_ = nullptr;
  e->owner = nullptr;  // marks it removed for the lists that may still hold it
  const std::size_t slot = e->slot;
  if (slot + 1 != im.colliders.size()) {
    std::swap(im.colliders[slot], im.colliders.back());
    im.colliders[slot]->slot = slot;
  }
  std::unique_ptr<ColliderEntry> owned = std::move(im.colliders.back());
  im.colliders.pop_back();
  if (e->queued || e->awake) im.retired.push_back(std::move(owned));
}

void PhysicsSystem::ColliderChanged(Collider& c) {
  if (!c.entry_) return;
  c.entry_->rebuild = true;
  c.entry_->Queue();
}

void PhysicsSystem::AddBody(Rigidbody& rb) {
  if (rb.entry_) return;
  Impl& im = *impl_;
  auto owned = std::make_unique<BodyEntry>();
  BodyEntry* b = owned.get();
  b->system = this;
  b->owner = &rb;
  b->id = rb.id();
  b->dirtyList = &im.dirtyBodies;
  b->slot = im.bodies.size();
  b->compound = std::make_unique<btCompoundShape>(false);
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b->compound.get());
  info.m_friction = kFriction;
  info.m_linearSleepingThreshold = kLinearSleepSpeed;
  info.m_angularSleepingThreshold = kAngularSleepSpeed;
  b->body = std::make_unique<btRigidBody>(info);
  b->body->setUserPointer(b);
  // Each body carries its own gravity, so useGravity and sleeping bodies are handled alike.
  b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  im.bodies.push_back(std::move(owned));
  rb.entry_ = b;

  im.ApplyMass(*b, gravity_);
  im.ApplySettings(*b);
  b->body->setCenterOfMassTransform(im.BodyPose(*b));
  if (!rb.isKinematic_) {
    b->body->setLinearVelocity(ToBt(rb.velocity_));
    b->body->setAngularVelocity(ToBt(rb.angularVelocity_));
  }
  rb.transform().AddObserver(b);
  im.QueueBody(*b, true);
  // Colliders here and below may now belong to this body.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
    if (c->entry_) c->entry_->OnTransformChanged(c->transform());
}

void PhysicsSystem::RemoveBody(Rigidbody& rb) {
  BodyEntry* b = rb.entry_;
  if (!b) return;
  Impl& im = *b->system->impl_;
  if (!rb.isKinematic_) {
    rb.velocity_ = FromBt(b->body->getLinearVelocity());
    rb.angularVelocity_ = FromBt(b->body->getAngularVelocity());
  }
  im.RemoveFromSimulation(*b);
  // Its colliders become static or join an outer body at the next step.
  for (ColliderEntry* c : b->colliders) {
    c->body = nullptr;
    c->rebuild = true;
    c->Queue();
  }
  rb.transform().RemoveObserver(b);
  if (b->queued) std::erase(im.dirtyBodies, b);
  rb.entry_ = nullptr;
  const std::size_t slot = b->slot;
  if (slot + 1 != im.bodies.size()) {
    std::swap(im.bodies[slot], im.bodies.back());
    im.bodies[slot]->slot = slot;
  }
  im.bodies.pop_back();
}

void PhysicsSystem::BodySettingsChanged(Rigidbody& rb) {
  BodyEntry* b = rb.entry_;
  if (!b) return;
  PhysicsSystem& s = *b->system;
  if (!rb.isKinematic_) s.impl_->ApplyMass(*b, s.gravity_);
  s.impl_->ApplySettings(*b);
  if (b->inWorld) b->body->activate(true);
}

void PhysicsSystem::BodyTypeChanged(Rigidbody& rb) {
  BodyEntry* b = rb.entry_;
  if (!b) return;
  PhysicsSystem& s = *b->system;
  Impl& im = *s.impl_;
  // Out of the simulation while the flags change; back in at the next step.
  im.RemoveFromSimulation(*b);
  im.ApplyMass(*b, s.gravity_);
  b->body->setLinearVelocity(btVector3(0, 0, 0));
  b->body->setAngularVelocity(btVector3(0, 0, 0));
  b->body->clearForces();
  // The transform is where code left a kinematic body: start from there.
  b->body->setCenterOfMassTransform(im.BodyPose(*b));
  b->body->setInterpolationWorldTransform(b->body->getWorldTransform());
  im.QueueBody(*b, true);
}

void PhysicsSystem::Flush(Rigidbody& rb) {
  BodyEntry* b = rb.entry_;
  if (!b) return;
  PhysicsSystem& s = *b->system;
  s.impl_->ProcessDirtyColliders(true);
  s.impl_->ProcessDirtyBodies(s.gravity_);
}

}  // namespace engine
