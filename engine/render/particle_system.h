#pragma once
// A CPU particle effect: emission over time and in bursts from a shape, simple motion (speed,
// gravity, drag, spin) and colour/size from start to end of each particle's life. The renderer
// draws particles() as camera-facing cards with `material` (a soft round dot when it is null).
//
// Playback: Play() starts a cycle of `main.duration` seconds (repeating when looping) during
// which the system emits; Stop() ends emission and the live particles finish their lives (or
// vanish, with StopEmittingAndClear). A one-shot system stops by itself once its cycle is over
// and its last particle has died. Activating the object plays it when `main.playOnAwake`;
// deactivating stops and clears it. Play, Stop, Pause and Clear also act on particle systems
// on child objects unless asked not to.
//
// Randomness comes from the system's own generator, seeded at each Play from the world's Random
// (or from `randomSeed` when useAutoRandomSeed is off), so a seeded run repeats exactly.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/random.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"

namespace engine {

/// A value picked uniformly between min and max for each particle (one value when equal).
struct ParticleRange {
  float min = 0;
  float max = 0;
  ParticleRange() = default;
  ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a plain number is a fixed value
  ParticleRange(float lo, float hi) : min(lo), max(hi) {}
  float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
};

struct Particle {
  Vector3 position;  // in the system's local space or in world space, per simulationSpace
  Vector3 velocity;
  float startSize = 1;
  float size = 1;
  Color startColor = Color::white();
  Color color = Color::white();
  float rotation = 0;         // degrees about the view axis
  float angularVelocity = 0;  // degrees per second
  float startLifetime = 1;
  float remainingLifetime = 1;
  /// 0 when born, 1 when it dies.
  float age01() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Sphere, Cone, Box };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
};

class ParticleSystem : public Behaviour {
 public:
  /// After the game's Update, so particles emitted there move in the same frame.
  static constexpr int kExecutionOrder = 1000;

  struct MainModule {
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startLifetime{5.0f};
    ParticleRange startSpeed{5.0f};
    ParticleRange startSize{1.0f};
    ParticleRange startRotation{0.0f};
    Color startColor = Color::white();
    /// When not empty, each particle takes one of these instead of startColor.
    std::vector<Color> startColorChoices;
    /// Multiplies the world's gravity (9.81 m/s² down).
    float gravityModifier = 0.0f;
    /// Fraction of the velocity lost per second.
    float drag = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    int maxParticles = 1000;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
  };
  /// Emits along local +y: from the centre outwards (sphere), within `angle` degrees of +y from
  /// a disc of `radius` (cone), or from anywhere in `boxSize` (box).
  struct ShapeModule {
    bool enabled = true;
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    Vector3 boxSize{1, 1, 1};
    /// Sphere: born on the surface instead of anywhere inside.
    bool emitFromShell = false;
  };
  /// Multiplies each particle's start colour, from `start` at birth to `end` at death.
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::white();
    Color end = Color::clear();
  };
  /// Multiplies each particle's start size, from `start` at birth to `end` at death.
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.0f;
    float end = 0.0f;
  };
  struct RotationModule {
    ParticleRange angularVelocity{0.0f};  // degrees per second
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  RotationModule rotationOverLifetime;
  MaterialPtr material;
  bool useAutoRandomSeed = true;
  std::uint32_t randomSeed = 0;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  /// Removes every live particle.
  void Clear(bool withChildren = true);
  /// Emits `count` particles at once, playing or not (within maxParticles).
  void Emit(int count);
  /// Advances by `seconds` as Update does with the frame's time.
  void Simulate(float seconds);

  /// From Play until Stop, or until a one-shot cycle is over and its last particle has died.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  /// Not playing and no particle left.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  /// Playing and inside the emission cycle.
  bool isEmitting() const { return playing_ && !paused_ && !cycleOver_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void HashState(StateHasher& hasher) const override;

 private:
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void Reseed();
  void EmitNow(int count);
  void EmitOver(float from, float to);
  void Advance(float dt);
  std::vector<ParticleSystem*> Targets(bool withChildren);

  std::vector<Particle> particles_;
  Random random_;
  bool seeded_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool cycleOver_ = false;
  float time_ = 0;
  float emitCarry_ = 0;  // fractional particles owed by the rate
};

}  // namespace engine
