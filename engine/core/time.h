#pragma once
// Game time and real time of one world. Scaled time follows timeScale (0 freezes it); inside a
// physics step deltaTime is the fixed step and time is the physics clock. In headless runs real
// time is virtual (the sum of the frame times passed to World::Frame), so runs are repeatable.
#include <cstdint>

namespace engine {

class Time {
 public:
  float deltaTime() const { return static_cast<float>(inFixedStep_ ? fixedDeltaTime_ : deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  float fixedDeltaTime() const { return static_cast<float>(fixedDeltaTime_); }
  float timeScale() const { return static_cast<float>(timeScale_); }
  float time() const { return static_cast<float>(timeAsDouble()); }
  double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  double realtimeSinceStartup() const { return realtime_; }
  float maximumDeltaTime() const { return static_cast<float>(maximumDeltaTime_); }
  std::uint64_t frameCount() const { return frameCount_; }
  bool inFixedTimeStep() const { return inFixedStep_; }

  /// Negative scales are treated as 0.
  void set_timeScale(float scale) { timeScale_ = scale > 0 ? scale : 0.0; }
  /// Values of zero or below are ignored.
  void set_fixedDeltaTime(float step) {
    if (step > 0) fixedDeltaTime_ = step;
  }
  void set_maximumDeltaTime(float cap) {
    if (cap > 0) maximumDeltaTime_ = cap;
  }

 private:
  friend class World;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double fixedDeltaTime_ = 0.02;
  double timeScale_ = 1;
  double time_ = 0;
  double fixedTime_ = 0;
  double unscaledTime_ = 0;
  double realtime_ = 0;
  double maximumDeltaTime_ = 1.0 / 3.0;
  double accumulator_ = 0;
  std::uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
