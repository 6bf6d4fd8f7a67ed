#pragma once
// Plays an AnimatorController on its object: keeps the parameter values, the current state and
// the time in it, takes transitions, and exposes the state's motion as a pose that the renderer
// applies to the object and its children (see DrawTransform). It never moves the Transform:
// game code and tweens own that.
//
// The animator advances in its own Update with scaled time (or unscaled, if asked) after the
// game's behaviours, so a parameter set in an Update takes effect in the same frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_pose.h"
#include "engine/core/behaviour.h"

namespace engine {

class Animator : public Behaviour {
 public:
  static constexpr int kExecutionOrder = 1000;

  const AnimatorControllerPtr& controller() const { return controller_; }
  /// Binds a controller and rebinds to it (default state, default parameters).
  void set_controller(AnimatorControllerPtr controller);

  /// Multiplies the time every state advances by (below 0 acts as 0).
  float speed = 1.0f;
  /// Advance with unscaled time, so the animation runs while the game is paused.
  bool useUnscaledTime = false;
  /// Off (the default): reactivating the object rebinds the animator.
  bool keepStateOnDisable = false;

  // Parameters. An unknown name or a parameter of another type logs a warning and is skipped
  // (getters then return false / 0).
  void SetBool(std::string_view name, bool value);
  /// Also reads a trigger (whether it is set).
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  /// Stays set until a transition that reads it fires, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  /// Jumps to a state at a normalised time (0 = its start). Only layer 0 exists (-1 means it).
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  /// Back to the default state at its start with every parameter at its default.
  void Rebind();

  /// Empty when no controller is bound.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view name) const;
  /// -1 when no controller is bound.
  int currentStateIndex() const { return state_; }
  /// Time in the current state over its length: 1 after one cycle, 2 after two, and so on.
  float normalizedTime() const;
  /// The current state's motion at the current time.
  const AnimatorPose& pose() const { return pose_; }

  /// Advances by `seconds` of animation time, as Update does with the frame's time.
  void Step(float seconds);

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void HashState(StateHasher& hasher) const override;

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  Value ValueAt(int index) const;
  int FindParam(std::string_view name, bool (*accepts)(AnimatorParameterType), const char* wanted) const;
  bool ConditionHolds(const AnimatorCondition& condition) const;
  bool ExitTimeReached(const AnimatorTransition& transition, float previous, float now) const;
  bool TryTransition(float previousNormalizedTime);
  void EnterState(int state, float normalizedTime);
  void UpdatePose();
  void SyncValues();
  void RecordParameter(std::string_view name, const std::string& value);

  AnimatorControllerPtr controller_;
  std::vector<Value> values_;
  int state_ = -1;
  float stateTime_ = 0;
  AnimatorPose pose_;
  bool wasDisabled_ = false;
};

}  // namespace engine
