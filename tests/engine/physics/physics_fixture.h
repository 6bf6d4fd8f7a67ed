#pragma once
// Helpers for the physics tests: a world stepped one physics step per frame, objects with
// colliders and bodies in one line, and a behaviour that writes trigger events to a journal.
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/headless_world.h"
#include "tests/support/probe.h"

namespace physics_test {

using testing_support::Journal;

/// Writes "label enter Other @step" / "label exit Other @step"; step 1 is the first physics step.
class TriggerRecorder : public engine::Behaviour {
 public:
  std::shared_ptr<Journal> journal;
  std::string label;

  void OnTriggerEnter(engine::Collider& other) override { Record("enter", other); }
  void OnTriggerExit(engine::Collider& other) override { Record("exit", other); }

 private:
  void Record(const char* what, engine::Collider& other) {
    const long step = std::lround(world().time.fixedTime() / world().time.fixedDeltaTime());
    journal->push_back(label + " " + what + " " + other.gameObject().name() + " @" + std::to_string(step));
  }
};

/// Moves its object by `step` every physics step.
class Mover : public engine::Behaviour {
 public:
  engine::Vector3 step;
  void FixedUpdate() override { transform().set_position(transform().position() + step); }
};

class PhysicsTest {
 public:
  PhysicsTest() : w(1, 0.02), journal(std::make_shared<Journal>()) {}

  engine::World& world() { return w.world(); }
  engine::PhysicsSystem& physics() { return engine::PhysicsSystem::Of(w.world()); }

  engine::GameObject* Object(const std::string& name, engine::Vector3 position, engine::Transform* parent = nullptr) {
    engine::GameObject* go = w->CreateGameObject(name, parent);
    go->transform().set_position(position);
    return go;
  }
  /// Records the object's trigger events under its name.
  TriggerRecorder* Record(engine::GameObject* go) { return Record(go, go->name()); }
  TriggerRecorder* Record(engine::GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<TriggerRecorder>();
    r->journal = journal;
    r->label = label;
    return r;
  }
  engine::BoxCollider* Box(engine::GameObject* go, engine::Vector3 size, bool trigger) {
    auto* c = go->AddComponent<engine::BoxCollider>();
    c->set_size(size);
    c->set_isTrigger(trigger);
    return c;
  }
  engine::SphereCollider* Sphere(engine::GameObject* go, float radius, bool trigger) {
    auto* c = go->AddComponent<engine::SphereCollider>();
    c->set_radius(radius);
    c->set_isTrigger(trigger);
    return c;
  }
  engine::Rigidbody* Body(engine::GameObject* go, bool kinematic) {
    auto* b = go->AddComponent<engine::Rigidbody>();
    b->set_isKinematic(kinematic);
    return b;
  }
  /// A static trigger box with a recorder.
  engine::GameObject* Gate(const std::string& name, engine::Vector3 position, engine::Vector3 size = {2, 2, 1}) {
    engine::GameObject* go = Object(name, position);
    Box(go, size, true);
    Record(go);
    return go;
  }
  void Steps(int n) { w.StepFrames(n); }

  testing_support::HeadlessWorld w;
  std::shared_ptr<Journal> journal;
};

}  // namespace physics_test
