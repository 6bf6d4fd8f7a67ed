/*
 * Each call on a body takes one of two routes, chosen by entry_. While entry_ is set, velocities
 * and forces go straight to the Bullet body, and setting changes are handed to PhysicsSystem.
 * Without it, velocity is kept in velocity_ and angularVelocity_ until the body has an entry. Pose
 * goes through the transform, except that MovePosition and MoveRotation leave a target for the
 * next physics step. Vectors and quaternions passed in are checked first, and a value that is not
 * finite is logged and dropped with the state unchanged.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"
#include "engine/core/world.h"
#include "engine/physics/detail/body_entry.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/physics_system.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {

// A single NaN or infinity handed to Bullet would spread through the solver to whatever the body
// touches, so one bad component rejects the whole vector.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Finite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

}  // namespace

// Covers a body destroyed while still registered; the physics would otherwise keep an entry for an
// object that is gone.
Rigidbody::~Rigidbody() {
  if (entry_) PhysicsSystem::RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsSystem::Of(world()).AddBody(*this); }

void Rigidbody::OnDisable() {
  if (entry_) PhysicsSystem::RemoveBody(*this);
}

// --- settings ----------------------------------------------------------------------------------

void Rigidbody::set_isKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  // The getters hide these fields while the body is kinematic, so a velocity stored before the
  // switch would otherwise reappear afterwards.
  if (!kinematic) velocity_ = angularVelocity_ = Vector3::zero();
  PhysicsSystem::BodyTypeChanged(*this);
}

void Rigidbody::set_useGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  PhysicsSystem::BodySettingsChanged(*this);
}

void Rigidbody::set_mass(float mass) {
  // NaN compares false with everything, so mass <= 0 alone would let it through. Zero is refused
  // because AddForce divides by mass_.
  if (!std::isfinite(mass) || mass <= 0) {
    Debug::LogError(fmt::format("Rigidbody on '{}': mass {} must be above zero", gameObject().name(), mass));
    return;
  }
  mass_ = mass;
  PhysicsSystem::BodySettingsChanged(*this);
}

void Rigidbody::set_drag(float drag) {
  // Zero is allowed and means no damping. A negative drag would add speed: -1 at a step of 0.02
  // gives a factor of 1 / 0.98, about 1.02 per step.
  if (!std::isfinite(drag) || drag < 0) {
    Debug::LogError(fmt::format("Rigidbody on '{}': drag {} must not be negative", gameObject().name(), drag));
    return;
  }
  drag_ = drag;
  PhysicsSystem::BodySettingsChanged(*this);
}

void Rigidbody::set_angularDrag(float drag) {
  if (!std::isfinite(drag) || drag < 0) {
    Debug::LogError(fmt::format("Rigidbody on '{}': angular drag {} must not be negative", gameObject().name(), drag));
    return;
  }
  angularDrag_ = drag;
  PhysicsSystem::BodySettingsChanged(*this);
}

void Rigidbody::set_constraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  PhysicsSystem::BodySettingsChanged(*this);
}

// --- motion ------------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
  if (isKinematic_) return Vector3::zero();
  // The simulation changes the velocity each step, so a registered body is read from Bullet and
  // velocity_ is not consulted.
  return entry_ ? FromBt(entry_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::set_velocity(Vector3 v) {
  if (!Finite(v)) {
    Debug::LogError(fmt::format("Rigidbody on '{}': velocity must be finite", gameObject().name()));
    return;
  }
  if (isKinematic_) {
    Debug::LogWarning(fmt::format("Rigidbody on '{}': a kinematic body has no velocity to set", gameObject().name()));
    return;
  }
  if (!entry_) {
    velocity_ = v;
    return;
  }
  btRigidBody& body = *entry_->body;
  // Bullet's setter stores the vector as given, so the per-axis factor is applied here. With a
  // factor of (1, 0, 1), a velocity of (3, 4, 0) becomes (3, 0, 0).
  body.setLinearVelocity(ToBt(v) * body.getLinearFactor());
  // Bullet does not integrate a sleeping body, so without this the new velocity would not move it.
  body.activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  if (isKinematic_) return Vector3::zero();
  return entry_ ? FromBt(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::set_angularVelocity(Vector3 v) {
  if (!Finite(v)) {
    Debug::LogError(fmt::format("Rigidbody on '{}': angular velocity must be finite", gameObject().name()));
    return;
  }
  if (isKinematic_) {
    Debug::LogWarning(
        fmt::format("Rigidbody on '{}': a kinematic body has no angular velocity to set", gameObject().name()));
    return;
  }
  if (!entry_) {
    angularVelocity_ = v;
    return;
  }
  btRigidBody& body = *entry_->body;
  body.setAngularVelocity(ToBt(v) * body.getAngularFactor());
  body.activate(true);
}

Vector3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::set_position(Vector3 p) {
  if (!Finite(p)) {
    Debug::LogError(fmt::format("Rigidbody on '{}': position must be finite", gameObject().name()));
    return;
  }
  // Only the transform is written; the Bullet body is re-posed from it during the next physics
  // step.
  transform().set_position(p);
}

Quaternion Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::set_rotation(Quaternion q) {
  if (!Finite(q)) {
    Debug::LogError(fmt::format("Rigidbody on '{}': rotation must be finite", gameObject().name()));
    return;
  }
  transform().set_rotation(q);
}

void Rigidbody::MovePosition(Vector3 p) {
  if (!Finite(p)) {
    Debug::LogError(fmt::format("Rigidbody on '{}': MovePosition needs a finite position", gameObject().name()));
    return;
  }
  if (!entry_) {
    // With no entry there is nowhere to keep a target for a later step, so the move happens now.
    transform().set_position(p);
    return;
  }
  // Only the latest target counts: a second call before the step replaces the first, and
  // position() returns the old pose until then. The rotation target is separate, so both can be
  // pending together.
  entry_->movePosition = p;
  entry_->Queue();
}

void Rigidbody::MoveRotation(Quaternion q) {
  if (!Finite(q)) {
    Debug::LogError(fmt::format("Rigidbody on '{}': MoveRotation needs a finite rotation", gameObject().name()));
    return;
  }
  if (!entry_) {
    transform().set_rotation(q);
    return;
  }
  // Only a unit quaternion is a pure rotation, so the length is taken out before the target is
  // stored.
  entry_->moveRotation = q.normalized();
  entry_->Queue();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!Finite(force)) {
    Debug::LogError(fmt::format("Rigidbody on '{}': AddForce needs a finite vector", gameObject().name()));
    return;
  }
  if (isKinematic_) return;
  // An impulse of 6 on a mass of 2 adds 3 m/s to velocity_.
  if (!entry_) {
    // Outside the simulation only the instant changes can be kept.
    if (mode == ForceMode::Impulse) velocity_ += force / mass_;
    else if (mode == ForceMode::VelocityChange) velocity_ += force;
    return;
  }
  btRigidBody& body = *entry_->body;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    // Bullet divides force by mass, so multiplying first cancels it: 2 m/s² on a mass of 4 is
    // applied as 8 N.
    case ForceMode::Acceleration: body.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange:
      // The apply calls use the linear factor themselves, but the setter does not, so only this
      // case multiplies by it.
      body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
      break;
  }
  body.activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!Finite(torque)) {
    Debug::LogError(fmt::format("Rigidbody on '{}': AddTorque needs a finite vector", gameObject().name()));
    return;
  }
  if (isKinematic_) return;
  if (!entry_) {
    // A change of turn rate needs no inertia, so it can be added without a Bullet body.
    if (mode == ForceMode::VelocityChange) angularVelocity_ += torque;
    return;
  }
  // Torques turn through the inertia, which pending collider changes may still alter.
  PhysicsSystem::Flush(*this);
  btRigidBody& body = *entry_->body;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body.applyTorque(t); break;
    case ForceMode::Acceleration: {
      const btMatrix3x3& basis = body.getWorldTransform().getBasis();
      // Finds the torque that yields the wanted angular acceleration. The inertia is per local
      // axis, so the vector is turned into the body's frame, scaled there and turned back.
      // Unrotated, with inertia (2, 3, 4), an acceleration of (0, 1, 0) needs a torque of (0, 3,
      // 0).
      body.applyTorque(basis * ((basis.transpose() * t) * body.getLocalInertia()));
      break;
    }
    case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
  body.activate(true);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  const Transform& t = transform();
  if (!entry_) return t.position();
  // centerOfMass is an offset in the object's frame, so it is rotated before being added. At (5,
  // 0, 0), turned 90° about z, an offset of (0, 1, 0) gives (4, 0, 0).
  return t.position() + t.rotation() * FromBt(entry_->centerOfMass);
}

bool Rigidbody::IsSleeping() const {
  // A body still waiting to join the simulation counts as awake, whatever state Bullet holds for
  // it.
  return entry_ && entry_->inWorld && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  if (entry_) entry_->body->activate(true);
}

void Rigidbody::HashState(StateHasher& h) const {
  h.Add(isKinematic_);
  h.Add(useGravity_);
  h.Add(mass_);
  h.Add(drag_);
  h.Add(angularDrag_);
  h.Add(static_cast<std::uint64_t>(constraints_));
  // The getters are used instead of the fields, so a simulated body hashes its live Bullet
  // velocity and a kinematic one hashes zero.
  h.Add(velocity());
  h.Add(angularVelocity());
  h.Add(IsSleeping());
}

}  // namespace engine
