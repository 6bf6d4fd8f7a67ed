#pragma once
// A behaviour that appends every hook it receives to a shared journal, so one assertion can pin
// the order of a whole frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Probe : public engine::Behaviour {
 public:
  std::shared_ptr<Journal> journal;
  std::string label = "probe";

  void Record(const std::string& hook) {
    if (journal) journal->push_back(label + "." + hook);
  }
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume"); }
};

/// A probe that runs before default-order behaviours.
class EarlyProbe : public Probe {
 public:
  static constexpr int kExecutionOrder = -100;
};

/// A probe that runs after default-order behaviours.
class LateProbe : public Probe {
 public:
  static constexpr int kExecutionOrder = 100;
};

}  // namespace testing_support
