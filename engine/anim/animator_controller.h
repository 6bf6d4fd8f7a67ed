#pragma once
// The description an Animator plays, built in code and shared by every animator that uses it:
// named parameters with defaults, states (name, length in seconds, loop flag, motion) and
// transitions between them.
//
// Each frame an animator takes at most one transition: the "any state" ones first, then those
// leaving the current state, each in the order added. A transition fires when all its
// conditions hold and, if it has an exit time, the state's normalised time has reached it
// (for a looping state with an exit time below 1: each time the cycle passes that point).
// Firing consumes the triggers its conditions read. A transition with neither conditions nor
// an exit time never fires. An "any state" transition does not re-enter the state it leads to
// unless CanTransitionToSelf() allows it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_motion.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;

  /// A bool that is true, or a trigger that is set.
  static AnimatorCondition If(std::string parameter) { return {AnimatorConditionMode::If, std::move(parameter), 0}; }
  static AnimatorCondition IfNot(std::string parameter) { return {AnimatorConditionMode::IfNot, std::move(parameter), 0}; }
  static AnimatorCondition Is(std::string parameter, bool value) {
    return {value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, std::move(parameter), 0};
  }
  static AnimatorCondition Trigger(std::string parameter) { return If(std::move(parameter)); }
  static AnimatorCondition Greater(std::string parameter, float threshold) {
    return {AnimatorConditionMode::Greater, std::move(parameter), threshold};
  }
  static AnimatorCondition Less(std::string parameter, float threshold) {
    return {AnimatorConditionMode::Less, std::move(parameter), threshold};
  }
  static AnimatorCondition Equals(std::string parameter, float value) {
    return {AnimatorConditionMode::Equals, std::move(parameter), value};
  }
  static AnimatorCondition NotEqual(std::string parameter, float value) {
    return {AnimatorConditionMode::NotEqual, std::move(parameter), value};
  }
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds per cycle at speed 1
  bool loop = true;
  float speed = 1.0f;
  AnimatorMotion motion;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  bool canTransitionToSelf = false;
};

class AnimatorController {
 public:
  /// Edits one transition after it was added; every call is checked against the controller.
  class TransitionEditor {
   public:
    /// Adds a condition. Refused (an error) when the parameter is unknown or the mode does not
    /// suit its type (If/IfNot: bool or trigger; Greater/Less/Equals/NotEqual: int or float).
    TransitionEditor& When(AnimatorCondition condition);
    /// Also waits for the state's normalised time to reach `normalizedTime`.
    TransitionEditor& ExitTime(float normalizedTime);
    TransitionEditor& CanTransitionToSelf(bool allowed = true);
    /// The transition's index, or -1 when it could not be added.
    int index() const { return index_; }

   private:
    friend class AnimatorController;
    TransitionEditor(AnimatorController* controller, int index) : controller_(controller), index_(index) {}
    AnimatorTransition* get() const;
    AnimatorController* controller_;
    int index_;
  };

  explicit AnimatorController(std::string name = {}) : name(std::move(name)) {}

  std::string name;

  // Parameters; a second one with a taken name is refused with an error.
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddInt(std::string name, int defaultValue = 0);
  AnimatorController& AddFloat(std::string name, float defaultValue = 0);
  AnimatorController& AddTrigger(std::string name);

  /// A state; the first one added is the default until SetDefaultState. A taken name is refused;
  /// a length of zero or below becomes 1 s (a warning).
  AnimatorController& AddState(std::string name, float length = 1.0f, bool loop = true,
                               AnimatorMotion motion = AnimatorMotion::None(), float speed = 1.0f);
  /// Unknown state names are refused with an error (the editor's index is then -1).
  TransitionEditor AddTransition(std::string_view from, std::string_view to);
  TransitionEditor AddAnyStateTransition(std::string_view to);
  bool SetDefaultState(std::string_view name);

  /// -1 when there are no states.
  int defaultState() const { return states_.empty() ? -1 : defaultState_; }
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

 private:
  AnimatorController& AddParameter(AnimatorParameter parameter);

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
