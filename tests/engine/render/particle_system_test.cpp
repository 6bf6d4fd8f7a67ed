// Particle effects: emission, lifetime, stopping, determinism and what the log records.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/render/playback_log.h"
#include "tests/support/headless_world.h"

using namespace engine;
using testing_support::HeadlessWorld;

namespace {

// A one-shot burst effect, as the game's pickups use.
ParticleSystem* MakeBurst(World& world, const char* name, int count, float lifetime) {
  // The scope holds back the play on awake until this function returns. The settings below are
  // therefore in place when the effect starts, and the caller gets a system that is already
  // playing.
  World::BuildScope scope(world);
  auto* ps = world.CreateGameObject(name)->AddComponent<ParticleSystem>();
  ps->main.looping = false;
  ps->main.duration = 0.2f;
  ps->main.startLifetime = lifetime;
  // With no steady rate the burst at time 0 is the only source, so the particle count equals the
  // burst's count exactly.
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0.0f, count}};
  return ps;
}

}  // namespace

TEST(ParticleSystem, ABurstEmitsItsCountAndTheParticlesDieAfterTheirLifetime) {
  HeadlessWorld w;
  ParticleSystem* ps = MakeBurst(w.world(), "Gem", 30, 0.5f);
  // Settings changed after the effect has started still count here, because the burst is emitted
  // only in the first step below.
  ps->main.startSpeed = ParticleRange(1.0f, 3.0f);
  // The size factor runs from 1 at birth to 0 at death, so each particle's size must be its start
  // size times the life it has left.
  ps->sizeOverLifetime = {true, 1.0f, 0.0f};
  ps->colorOverLifetime = {true, Color::white(), Color(1, 1, 1, 0)};
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  w.StepFrame();
  ASSERT_EQ(ps->particleCount(), 30);
  EXPECT_TRUE(PlaybackLog::Of(w.world()).Contains(PlaybackKind::ParticlePlay, "Gem"));
  // A quarter second is half of the 0.5 s lifetime and already past the 0.2 s duration, so a
  // second burst would show in the count. The wide age tolerance absorbs the extra frame stepped
  // before.
  w.StepSeconds(0.25);
  EXPECT_EQ(ps->particleCount(), 30) << "a burst fires once per cycle";
  for (const Particle& p : ps->particles()) {
    EXPECT_NEAR(p.age01(), 0.5f, 0.05f);
    EXPECT_NEAR(p.size, p.startSize * (1 - p.age01()), 1e-4f);
    EXPECT_NEAR(p.color.a, 1 - p.age01(), 1e-4f);
    EXPECT_GT(p.position.y, 0.0f) << "the cone emits upwards";
  }
  // The total is now a little over 0.55 s, past the lifetime of 0.5 s.
  w.StepSeconds(0.3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying()) << "a one-shot ends when its last particle dies";
  EXPECT_TRUE(ps->isStopped());

  // Played again, it runs a fresh cycle.
  ps->Play();
  w.StepFrame();
  EXPECT_EQ(ps->particleCount(), 30);
  // The two entries are the play on awake and the explicit Play.
  EXPECT_EQ(PlaybackLog::Of(w.world()).Count(PlaybackKind::ParticlePlay, "Gem"), 2);
}

TEST(ParticleSystem, StopEndsEmissionAndTheLivingFinishTheirLives) {
  HeadlessWorld w;
  auto* ps = w->CreateGameObject("Confetti")->AddComponent<ParticleSystem>();
  ps->main.startLifetime = 0.5f;
  ps->emission.rateOverTime = 120;
  ps->main.maxParticles = 50;
  w.StepSeconds(0.3);
  // 120 per second for 0.3 s gives 36, and none has reached its 0.5 s lifetime yet. One more or
  // less is allowed for where the frames fall.
  EXPECT_NEAR(ps->particleCount(), 36, 1);
  // Without the cap, 120 per second living 0.5 s would level out at 60, so the limit of 50 is
  // really reached.
  w.StepSeconds(1.0);
  EXPECT_EQ(ps->particleCount(), 50) << "capped at maxParticles";
  ps->Stop();
  // isPlaying turns false at once, while isStopped is checked only after the last particle is
  // gone.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  // Halfway through the lifetime the older particles have died and the younger ones remain. The
  // next 0.3 s brings the total to 0.55 s, which outlasts even a particle born just before the
  // stop.
  w.StepSeconds(0.25);
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LT(ps->particleCount(), 50);
  w.StepSeconds(0.3);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_TRUE(PlaybackLog::Of(w.world()).Contains(PlaybackKind::ParticleStop, "Confetti"));

  // Emit works while stopped; Stop with clear empties at once; bad counts are refused.
  ps->Emit(5);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_TRUE(PlaybackLog::Of(w.world()).Contains(PlaybackKind::ParticleEmit, "Confetti", "5"));
  ps->Emit(-3);
  EXPECT_TRUE(w.log().ContainsFragment("cannot emit -3 particles"));
  ps->Play();
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
  // Each run builds its own world, so nothing carries over between runs but the arguments. It
  // returns the positions together with the hash of the whole world state.
  auto run = [](std::uint64_t worldSeed, bool autoSeed) {
    HeadlessWorld w(worldSeed);
    ParticleSystem* ps = nullptr;
    {
      World::BuildScope scope(w.world());  // settings first, then the play on awake
      ps = w->CreateGameObject("Fx")->AddComponent<ParticleSystem>();
      ps->shape.shape = ParticleShape::Sphere;
      ps->main.startSpeed = ParticleRange(1, 4);
      ps->main.startColorChoices = {Color::red(), Color::green(), Color::blue()};
      ps->main.gravityModifier = 1;
      ps->useAutoRandomSeed = autoSeed;
      ps->randomSeed = 99;
    }
    w.StepSeconds(1.0);
    std::vector<Vector3> positions;
    for (const Particle& p : ps->particles()) positions.push_back(p.position);
    return std::make_pair(positions, w->StateHash());
  };
  const auto a = run(7, true);
  // This guards the comparisons below: two empty lists would be equal and prove nothing.
  ASSERT_GE(a.first.size(), 9u);
  EXPECT_EQ(a, run(7, true));
  const auto b = run(8, true);
  EXPECT_NE(a.first, b.first);
  EXPECT_NE(a.second, b.second) << "the state hash sees the particles";
  // The pair includes the state hash, so with the fixed seed of 99 the whole state must agree
  // although the world seeds differ.
  EXPECT_EQ(run(7, false), run(8, false)) << "a fixed seed ignores the world's";
}

TEST(ParticleSystem, FollowsItsObjectInLocalSpaceAndStaysBehindInWorldSpace) {
  HeadlessWorld w;
  auto make = [&](const char* name, ParticleSimulationSpace space) {
    ParticleSystem* ps = MakeBurst(w.world(), name, 1, 5.0f);
    // Without speed or shape the particle is born on the emitter's origin and stays there, so its
    // position shows nothing but the simulation space. The 5 s lifetime keeps it alive through the
    // test.
    ps->main.startSpeed = 0;
    ps->shape.enabled = false;
    ps->main.simulationSpace = space;
    return ps;
  };
  ParticleSystem* local = make("Local", ParticleSimulationSpace::Local);
  ParticleSystem* inWorld = make("World", ParticleSimulationSpace::World);
  // The objects move before the first step, so the burst is born at x = 5. The later move to 9
  // then separates the two spaces: the local position stays zero, the world position stays 5.
  local->transform().set_position({5, 0, 0});
  inWorld->transform().set_position({5, 0, 0});
  w.StepFrame();
  local->transform().set_position({9, 0, 0});
  inWorld->transform().set_position({9, 0, 0});
  w.StepFrame();
  ASSERT_EQ(local->particleCount(), 1);
  ASSERT_EQ(inWorld->particleCount(), 1);
  EXPECT_EQ(local->particles()[0].position, Vector3::zero()) << "relative to the moving object";
  EXPECT_EQ(inWorld->particles()[0].position, (Vector3{5, 0, 0})) << "where it was born";

  // Hiding the object stops and clears; showing it plays again.
  GameObject& go = local->gameObject();
  go.SetActive(false);
  EXPECT_EQ(local->particleCount(), 0);
  EXPECT_FALSE(local->isPlaying());
  go.SetActive(true);
  EXPECT_TRUE(local->isPlaying());
  // One play came on awake and one from showing the object again.
  EXPECT_EQ(PlaybackLog::Of(w.world()).Count(PlaybackKind::ParticlePlay, "Local"), 2);

  // Play and Stop reach the effects on child objects.
  auto* child = w->CreateGameObject("Spark", &go.transform())->AddComponent<ParticleSystem>();
  child->main.playOnAwake = false;
  // No build scope delays the start here, so the child may already be playing when playOnAwake is
  // cleared. Stopping it gives a known state.
  child->Stop();
  local->Stop();
  EXPECT_FALSE(child->isPlaying());
  local->Play();
  EXPECT_TRUE(child->isPlaying());
  // With false the calls leave the children out, so the child keeps playing after its parent has
  // stopped.
  local->Play(false);
  local->Stop(false);
  EXPECT_TRUE(child->isPlaying());
}
