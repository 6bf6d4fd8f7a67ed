#pragma once
// A rigid body makes its object, with the colliders on it and below it, take part in the
// simulation. Dynamic bodies are moved by the physics and write their pose to the transform after
// every step; kinematic bodies follow their transform (or MovePosition) and push dynamic ones.
// A body also lets its colliders raise trigger events.
//
// The body's centre of mass is the volume centre of its solid colliders. Settings apply at once;
// a body enabled since the last step joins the simulation at the next one, keeping the velocity
// and forces given to it meanwhile.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

class PhysicsSystem;
class StateHasher;
namespace detail {
struct BodyEntry;
}

enum class ForceMode {
  Force,           ///< continuous over the step, scaled by mass (newtons)
  Acceleration,    ///< continuous over the step, mass ignored (m/s²)
  Impulse,         ///< at once, scaled by mass (N·s)
  VelocityChange,  ///< at once, mass ignored (m/s)
};

/// Axes the simulation may not move or turn the body along, in world space.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(bits)) != 0;
}

class Rigidbody : public Behaviour {
 public:
  ~Rigidbody() override;

  bool isKinematic() const { return isKinematic_; }
  /// Turning kinematic off starts the body from rest at its transform's pose.
  void set_isKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool use);
  float mass() const { return mass_; }
  /// Must be above zero and finite; other values are refused with an error.
  void set_mass(float mass);
  /// Linear drag: each step the velocity shrinks by 1 / (1 + drag · step).
  float drag() const { return drag_; }
  void set_drag(float drag);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float drag);
  RigidbodyConstraints constraints() const { return constraints_; }
  void set_constraints(RigidbodyConstraints constraints);

  /// World velocity in m/s; zero for kinematic bodies, which move only by their transform.
  Vector3 velocity() const;
  void set_velocity(Vector3 velocity);
  /// World angular velocity in radians per second.
  Vector3 angularVelocity() const;
  void set_angularVelocity(Vector3 velocity);

  /// The object's world pose. Setting it teleports the body.
  Vector3 position() const;
  void set_position(Vector3 position);
  Quaternion rotation() const;
  void set_rotation(Quaternion rotation);
  /// The pose the body takes at the next physics step; a kinematic body sweeps there, pushing
  /// dynamic bodies on the way. Bodies outside the simulation are placed at once.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  /// Ignored for kinematic bodies and bodies outside the simulation (Force, Acceleration).
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// World-space torque; the same modes.
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// The centre of mass in world space.
  Vector3 worldCenterOfMass() const;

  /// True while the simulation has put the body to rest.
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() final;
  void OnDisable() final;
  void HashState(StateHasher& hasher) const override;

 private:
  friend class PhysicsSystem;
  detail::BodyEntry* entry_ = nullptr;  // set while the body takes part in physics
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // Motion kept while the body is outside the simulation.
  Vector3 velocity_{};
  Vector3 angularVelocity_{};
};

}  // namespace engine
