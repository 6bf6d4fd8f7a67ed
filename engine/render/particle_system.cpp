/*
 * Runs a particle effect on the CPU. Update feeds the frame time to Simulate, which scales it for
 * Advance; that moves and ages the living, drops the dead, then walks the emission cycle through
 * EmitOver into EmitNow. playing_, paused_ and cycleOver_ together hold the playback state, and
 * PlaySelf and StopSelf keep them consistent. Play, Stop, Pause and Clear go through Targets to
 * reach child systems, while Emit acts on this system alone. Particles depend on the order of
 * draws from random_, so reordering them changes what a given seed produces.
 */
#include "engine/render/particle_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/render/playback_log.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject().GetComponentsInChildren<ParticleSystem>();
}

void ParticleSystem::Play(bool withChildren) {
  if (!gameObject().activeInHierarchy() || destroyPending()) {
    Debug::LogWarning(fmt::format("ParticleSystem on '{}' is inactive; Play ignored", gameObject().name()));
    return;
  }
  for (ParticleSystem* p : Targets(withChildren)) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  for (ParticleSystem* p : Targets(withChildren)) p->StopSelf(behavior);
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren))
    if (p->playing_) p->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren)) p->particles_.clear();
}

void ParticleSystem::PlaySelf() {
  // Resuming leaves time_, emitCarry_ and the generator untouched, so the cycle goes on where it
  // paused; it is still logged as a play.
  if (paused_) {
    paused_ = false;
  } else if (playing_ && !cycleOver_) {
    return;  // already running its cycle
  } else {
    // A fresh cycle; particles still alive from an earlier one live on.
    playing_ = true;
    cycleOver_ = false;
    time_ = 0;
    emitCarry_ = 0;
    Reseed();
  }
  PlaybackLog::Record(world(), PlaybackKind::ParticlePlay, gameObject().name());
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  const bool clear = behavior == ParticleStopBehavior::StopEmittingAndClear;
  // An already stopped system has work left only if live particles are to be cleared. Disabling it
  // after a Stop therefore clears them without logging a second ParticleStop.
  if (!playing_ && (particles_.empty() || !clear)) return;
  const bool wasPlaying = playing_;
  playing_ = false;
  paused_ = false;
  cycleOver_ = true;
  if (clear) particles_.clear();
  if (wasPlaying) PlaybackLog::Record(world(), PlaybackKind::ParticleStop, gameObject().name());
}

void ParticleSystem::Reseed() {
  // The automatic seed takes one number from the world's generator, so each fresh cycle also
  // shifts what later users of that generator get.
  random_.InitState(useAutoRandomSeed ? world().random.NextUInt() : randomSeed);
  seeded_ = true;
}

void ParticleSystem::Emit(int count) {
  if (count < 0) {
    Debug::LogError(fmt::format("ParticleSystem on '{}': cannot emit {} particles", gameObject().name(), count));
    return;
  }
  if (count == 0) return;
  PlaybackLog::Record(world(), PlaybackKind::ParticleEmit, gameObject().name(), fmt::format("{}", count));
  EmitNow(count);
}

void ParticleSystem::EmitNow(int count) {
  // Emit may come before the first Play, when nothing has seeded the generator yet.
  if (!seeded_) Reseed();
  // Particles over the limit are dropped, not postponed: with maxParticles 1000 and 990 alive, a
  // request for 50 gives 10. The inner max covers a limit lowered below the live count.
  count = std::min(count, std::max(0, main.maxParticles - particleCount()));
  const Transform& t = transform();
  const bool inWorld = main.simulationSpace == ParticleSimulationSpace::World;
  for (int i = 0; i < count; ++i) {
    Vector3 position, direction = Vector3::up();
    if (shape.enabled) {
      switch (shape.shape) {
        case ParticleShape::Sphere: {
          // A uniform height z with a uniform angle spreads directions evenly over the sphere; two
          // uniform angles would crowd the poles.
          const float z = random_.Range(-1.0f, 1.0f), phi = random_.Range(0.0f, 2.0f * Mathf::PI);
          const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
          direction = {ring * std::cos(phi), z, ring * std::sin(phi)};
          // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a
          // draw of 0.125 lands at half the radius.
          const float depth = shape.emitFromShell ? 1.0f : std::cbrt(random_.value());
          position = direction * (shape.radius * depth);
          break;
        }
        case ParticleShape::Cone: {
          const float theta = random_.Range(0.0f, 2.0f * Mathf::PI);
          const float out = std::sqrt(random_.value());  // uniform over the disc
          // The same `out` sets both position and tilt, so particles fan out: the centre goes
          // straight up and the rim leans by the full angle. With angle 25, a draw of 0.25 gives
          // out = 0.5 and a tilt of 12.5 degrees.
          const float tilt = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * out;
          position = {out * shape.radius * std::cos(theta), 0, out * shape.radius * std::sin(theta)};
          direction = {std::sin(tilt) * std::cos(theta), std::cos(tilt), std::sin(tilt) * std::sin(theta)};
          break;
        }
        case ParticleShape::Box:
          position = {random_.Range(-0.5f, 0.5f) * shape.boxSize.x, random_.Range(-0.5f, 0.5f) * shape.boxSize.y,
                      random_.Range(-0.5f, 0.5f) * shape.boxSize.z};
          break;
      }
    }
    Particle p;
    // The floor keeps the lifetime positive, which the division in age01() relies on.
    p.startLifetime = std::max(main.startLifetime.Pick(random_), 1e-3f);
    p.remainingLifetime = p.startLifetime;
    p.velocity = direction * main.startSpeed.Pick(random_);
    p.startSize = main.startSize.Pick(random_);
    p.rotation = main.startRotation.Pick(random_);
    p.angularVelocity = rotationOverLifetime.angularVelocity.Pick(random_);
    p.startColor = main.startColorChoices.empty()
                       ? main.startColor
                       : main.startColorChoices[static_cast<std::size_t>(
                             random_.Range(0, static_cast<int>(main.startColorChoices.size())))];
    // Size and colour get their birth values here because Advance does not touch a newborn until
    // the next step.
    p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.start : 1.0f);
    p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.start : p.startColor;
    // In world space the transform is applied once, at birth, so moving the object later does not
    // drag these particles along.
    p.position = inWorld ? t.TransformPoint(position) : position;
    if (inWorld) p.velocity = t.TransformDirection(p.velocity);
    particles_.push_back(p);
  }
}

void ParticleSystem::EmitOver(float from, float to) {
  if (!emission.enabled) return;
  // The fraction carries over between steps: at rate 10, a 0.25 s step owes 2.5, emits 2 and keeps
  // 0.5; the next one emits 3.
  emitCarry_ += std::max(emission.rateOverTime, 0.0f) * (to - from);
  int count = static_cast<int>(std::floor(emitCarry_));
  emitCarry_ -= static_cast<float>(count);
  // The window includes `from` but not `to`, so a burst on the border of two steps fires once. A
  // burst at time 0 fires in the first step, one at the cycle's duration not at all.
  for (const ParticleBurst& b : emission.bursts)
    if (b.time >= from && b.time < to) count += std::max(b.count, 0);
  if (count > 0) EmitNow(count);
}

void ParticleSystem::Advance(float dt) {
  // Move the living first, then emit, so newborns start at their birth place this frame.
  const Vector3 gravityWorld{0, -kGravity * main.gravityModifier, 0};
  const bool inWorld = main.simulationSpace == ParticleSimulationSpace::World;
  // Local particles need gravity turned into local axes, or they would fall along the object's own
  // y when it is tilted.
  const Vector3 gravity = inWorld ? gravityWorld : transform().InverseTransformDirection(gravityWorld);
  // Drag 2 over 0.25 s keeps half the velocity; the floor at 0 stops a long step from reversing
  // it.
  const float keep = std::max(0.0f, 1.0f - main.drag * dt);
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    const float age = Mathf::Clamp01(p.age01());
    p.size = p.startSize * (sizeOverLifetime.enabled ? Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, age) : 1.0f);
    p.color = colorOverLifetime.enabled ? p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, age)
                                        : p.startColor;
  }
  // Removing the dead before emitting frees their places under maxParticles for this same step.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

  if (playing_ && !cycleOver_) {
    const float duration = std::max(main.duration, 0.01f);
    float remaining = dt;
    // Bounded: a huge step over a short looping cycle emits a few cycles' worth, not forever.
    for (int cycles = 0; remaining > 0 && !cycleOver_ && cycles < 64;) {
      // A step is split at the cycle's end: with duration 5, time_ 4.9 and 0.3 s to go, it emits
      // over 4.9 to 5, wraps, then over 0 to 0.2.
      const float end = std::min(time_ + remaining, duration);
      // Without this exit the loop could spin forever, since `cycles` only grows when a cycle
      // ends.
      if (end <= time_ && time_ < duration) break;  // the step is below float resolution here
      EmitOver(time_, end);
      remaining -= end - time_;
      time_ = end;
      if (time_ >= duration) {
        ++cycles;
        if (main.looping) time_ = 0;
        else cycleOver_ = true;
      }
    }
  }
  // A one-shot that runs out ends here without a ParticleStop entry; only StopSelf logs one.
  if (playing_ && cycleOver_ && !main.looping && particles_.empty()) playing_ = false;
}

void ParticleSystem::Simulate(float seconds) {
  if (paused_) return;
  const float dt = seconds * std::max(main.simulationSpeed, 0.0f);
  if (dt > 0) Advance(dt);
}

void ParticleSystem::Update() { Simulate(world().time.deltaTime()); }

void ParticleSystem::OnEnable() {
  // Calls PlaySelf directly, so enabling this system does not start those on child objects.
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() { StopSelf(ParticleStopBehavior::StopEmittingAndClear); }

void ParticleSystem::HashState(StateHasher& h) const {
  h.Add(particleCount());
  h.Add(time_);
  h.Add(playing_);
  h.Add(paused_);
  // New particles are appended and erasing keeps their order, so back() is the youngest; its
  // position stands in for the whole set.
  if (!particles_.empty()) h.Add(particles_.back().position);
}

}  // namespace engine
