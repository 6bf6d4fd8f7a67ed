#pragma once
// Small pieces for the tests of the track objects and projectiles: a stand-in runner whose
// running flag the test sets, and projectile templates.
#include <memory>

#include "engine/core/world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/running/i_runner.h"
#include "game/running/projectile.h"
#include "tests/support/headless_world.h"

namespace testing_support {

/// An IRunner that stands where it is put; `running` is what IsRunning answers.
struct StandInRunner : engine::Behaviour, game::IRunner {
  bool running = false;
  bool IsRunning() const override { return running; }
  engine::Vector3 RunningPosition() const override { return transform().position(); }
  void OnGameStart() override { running = true; }
  void OnGameFinish() override { running = false; }
  void SetNextNode(game::ITrackNode*) override {}
  void OnArrivalAtNode() override {}
};

/// A shot that is only handed to a track object: it counts how often it was destroyed.
struct FakeShot : game::IProjectile {
  int damage = 1;
  int destroyed = 0;
  float Speed() const override { return 0; }
  void SetSpeed(float) override {}
  int Damage() const override { return damage; }
  void SetDamage(int value) override { damage = value; }
  void Destroy() override { ++destroyed; }
};

/// Counts the projectiles a template has built and woken (the shooter's check of a template
/// builds one that never wakes).
struct ShotCount {
  int awakened = 0;
};
struct ShotCounter : engine::Behaviour {
  std::shared_ptr<ShotCount> count;
  void Awake() override {
    if (count) ++count->awakened;
  }
};

/// A projectile with a small trigger sphere and the kinematic body that lets it hear contacts.
inline engine::PrefabPtr ShotPrefab(std::shared_ptr<ShotCount> count = nullptr) {
  return engine::MakePrefab("Shot", [count](engine::World& w, engine::Transform* parent) {
    engine::GameObject* go = w.CreateGameObject("Shot", parent);
    go->AddComponent<game::Projectile>();
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->set_radius(0.2f);
    sphere->set_isTrigger(true);
    go->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    go->AddComponent<ShotCounter>()->count = count;
    return go;
  });
}

/// A template that builds no projectile at all.
inline engine::PrefabPtr NotAShotPrefab() {
  return engine::MakePrefab("Rock", [](engine::World& w, engine::Transform* parent) {
    return w.CreateGameObject("Rock", parent);
  });
}

}  // namespace testing_support
