/*
 * Builds an animator description through chained calls that append to three vectors: parameters,
 * states and transitions. Transitions refer to states by index and conditions to parameters by
 * name, so states must be added before the transitions that link them, and parameters before the
 * conditions that test them. Entries are only appended here, which keeps the stored indices valid.
 * A refused call logs an error and leaves the vectors as they were, so a chain carries on after
 * it.
 */
#include "engine/anim/animator_controller.h"

#include <fmt/format.h>

#include "engine/core/debug.h"

namespace engine {

AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
  // An empty name is refused along with a duplicate, since FindParameter returns the first match
  // and a second entry of that name could not be reached.
  if (parameter.name.empty() || FindParameter(parameter.name) >= 0) {
    Debug::LogError(fmt::format("AnimatorController '{}': parameter name '{}' is empty or taken; skipped", name,
                                parameter.name));
    return *this;
  }
  parameters_.push_back(std::move(parameter));
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string param, bool defaultValue) {
  AnimatorParameter p{std::move(param), AnimatorParameterType::Bool};
  p.defaultBool = defaultValue;
  return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddInt(std::string param, int defaultValue) {
  AnimatorParameter p{std::move(param), AnimatorParameterType::Int};
  p.defaultInt = defaultValue;
  return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddFloat(std::string param, float defaultValue) {
  AnimatorParameter p{std::move(param), AnimatorParameterType::Float};
  p.defaultFloat = defaultValue;
  return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddTrigger(std::string param) {
  return AddParameter({std::move(param), AnimatorParameterType::Trigger});
}

AnimatorController& AnimatorController::AddState(std::string state, float length, bool loop, AnimatorMotion motion,
                                                 float speed) {
  if (state.empty() || FindState(state) >= 0) {
    Debug::LogError(fmt::format("AnimatorController '{}': state name '{}' is empty or taken; skipped", name, state));
    return *this;
  }
  // Written as a negated test so that NaN, for which length > 0 is false, is replaced too, along
  // with zero and negatives.
  if (!(length > 0)) {
    Debug::LogWarning(fmt::format("AnimatorController '{}': state '{}' has length {}; using 1 s", name, state, length));
    length = 1.0f;
  }
  states_.push_back({std::move(state), length, loop, speed, motion});
  return *this;
}

// Returns an editor even on failure, with index -1, so a chain of When and ExitTime calls can
// still follow. When both names are unknown, the error names `from`.
AnimatorController::TransitionEditor AnimatorController::AddTransition(std::string_view from, std::string_view to) {
  const int a = FindState(from), b = FindState(to);
  if (a < 0 || b < 0) {
    Debug::LogError(fmt::format("AnimatorController '{}': no state '{}' for a transition {} -> {}; skipped", name,
                                a < 0 ? from : to, from, to));
    return {this, -1};
  }
  AnimatorTransition t;
  t.from = a;
  t.to = b;
  transitions_.push_back(std::move(t));
  return {this, static_cast<int>(transitions_.size()) - 1};
}

AnimatorController::TransitionEditor AnimatorController::AddAnyStateTransition(std::string_view to) {
  const int b = FindState(to);
  if (b < 0) {
    Debug::LogError(fmt::format("AnimatorController '{}': no state '{}' for a transition from any state; skipped", name, to));
    return {this, -1};
  }
  // `from` keeps its default kAnyState (-1), which is what marks the transition as leaving any
  // state.
  AnimatorTransition t;
  t.to = b;
  transitions_.push_back(std::move(t));
  return {this, static_cast<int>(transitions_.size()) - 1};
}

bool AnimatorController::SetDefaultState(std::string_view state) {
  const int i = FindState(state);
  // An unknown name keeps the earlier default.
  if (i < 0) {
    Debug::LogError(fmt::format("AnimatorController '{}': no state '{}' to make the default", name, state));
    return false;
  }
  defaultState_ = i;
  return true;
}

int AnimatorController::FindState(std::string_view state) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == state) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view param) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == param) return static_cast<int>(i);
  return -1;
}

// Looks the transition up by index on each call, because a pointer kept in the editor would dangle
// once a later push_back made the vector reallocate. The controller itself is held by pointer, so
// it must stay at the same address while the editor is used.
AnimatorTransition* AnimatorController::TransitionEditor::get() const {
  if (index_ < 0 || index_ >= static_cast<int>(controller_->transitions_.size())) return nullptr;
  return &controller_->transitions_[static_cast<std::size_t>(index_)];
}

AnimatorController::TransitionEditor& AnimatorController::TransitionEditor::When(AnimatorCondition condition) {
  AnimatorTransition* t = get();
  if (!t) {
    Debug::LogError(fmt::format("AnimatorController '{}': a condition on '{}' was added to a transition that does not exist",
                                controller_->name, condition.parameter));
    return *this;
  }
  const int p = controller_->FindParameter(condition.parameter);
  if (p < 0) {
    Debug::LogError(fmt::format("AnimatorController '{}': no parameter '{}' for a transition condition; skipped",
                                controller_->name, condition.parameter));
    return *this;
  }
  const AnimatorParameterType type = controller_->parameters_[static_cast<std::size_t>(p)].type;
  const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  const bool flagMode = condition.mode == AnimatorConditionMode::If || condition.mode == AnimatorConditionMode::IfNot;
  // Bool and trigger parameters take only If and IfNot; ints and floats take only the comparing
  // modes. Greater on a trigger gives flag true and flagMode false, so it is refused.
  if (flag != flagMode) {
    Debug::LogError(fmt::format("AnimatorController '{}': the condition mode does not suit parameter '{}'; skipped",
                                controller_->name, condition.parameter));
    return *this;
  }
  t->conditions.push_back(std::move(condition));
  return *this;
}

AnimatorController::TransitionEditor& AnimatorController::TransitionEditor::ExitTime(float normalizedTime) {
  if (AnimatorTransition* t = get()) {
    t->hasExitTime = true;
    // Negative times become 0, while values above 1 are kept: -0.5 is stored as 0 and 2.5 stays
    // 2.5.
    t->exitTime = normalizedTime < 0 ? 0 : normalizedTime;
  }
  return *this;
}

AnimatorController::TransitionEditor& AnimatorController::TransitionEditor::CanTransitionToSelf(bool allowed) {
  if (AnimatorTransition* t = get()) t->canTransitionToSelf = allowed;
  return *this;
}

}  // namespace engine
