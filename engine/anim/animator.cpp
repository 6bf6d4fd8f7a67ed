/*
 * Drives one object's animation from parameters that game code writes and Step reads. Setters look
 * a name up with FindParam, grow the value list with SyncValues and write the slot at the
 * parameter's index. Step then moves the state's clock, lets TryTransition test conditions and
 * exit times against those slots, and refreshes the pose. Rebind, Play and transitions change
 * state through EnterState, so the pose matches the new state at once. Real parameter changes and
 * state changes also go to the playback log.
 */
#include "engine/anim/animator.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/state_hash.h"
#include "engine/core/world.h"
#include "engine/render/playback_log.h"

namespace engine {
namespace {

// currentStateName returns a reference, so its empty result needs an object that outlives the
// call.
const std::string kNoState;

// These are plain functions so that FindParam can take them as its type test.
bool IsBool(AnimatorParameterType t) { return t == AnimatorParameterType::Bool; }
bool IsBoolOrTrigger(AnimatorParameterType t) { return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger; }
bool IsInt(AnimatorParameterType t) { return t == AnimatorParameterType::Int; }
bool IsFloat(AnimatorParameterType t) { return t == AnimatorParameterType::Float; }
bool IsTrigger(AnimatorParameterType t) { return t == AnimatorParameterType::Trigger; }

}  // namespace

// Rebinds even when the same controller is set again, so parameters and state are lost. Null
// leaves the animator without a state.
void Animator::set_controller(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  Rebind();
}

// Keeps values_[i] paired with parameters()[i] by appending only, so values already set survive.
// Call it before writing to a slot, or the index may lie past the end.
void Animator::SyncValues() {
  // A controller may gain parameters after animators bound it; new ones start at their defaults.
  const auto& params = controller_->parameters();
  while (values_.size() < params.size()) {
    const AnimatorParameter& p = params[values_.size()];
    values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  }
}

// The getters are const and cannot grow values_, so a parameter added since the last sync reads as
// its default here.
Animator::Value Animator::ValueAt(int index) const {
  if (static_cast<std::size_t>(index) < values_.size()) return values_[static_cast<std::size_t>(index)];
  const AnimatorParameter& p = controller_->parameters()[static_cast<std::size_t>(index)];
  return {p.defaultFloat, p.defaultInt, p.defaultBool};
}

// Returns the parameter's index, or -1 after one warning. The index is valid in the controller's
// list, but in values_ only after SyncValues.
int Animator::FindParam(std::string_view name, bool (*accepts)(AnimatorParameterType), const char* wanted) const {
  if (!controller_) {
    Debug::LogWarning(fmt::format("Animator on '{}' has no controller; parameter '{}' ignored", gameObject().name(), name));
    return -1;
  }
  const int i = controller_->FindParameter(name);
  if (i < 0) {
    Debug::LogWarning(fmt::format("Animator on '{}': parameter '{}' does not exist", gameObject().name(), name));
    return -1;
  }
  if (!accepts(controller_->parameters()[static_cast<std::size_t>(i)].type)) {
    Debug::LogWarning(fmt::format("Animator on '{}': parameter '{}' is not a {}", gameObject().name(), name, wanted));
    return -1;
  }
  return i;
}

void Animator::RecordParameter(std::string_view name, const std::string& value) {
  PlaybackLog::Record(world(), PlaybackKind::AnimatorParameter, gameObject().name(), fmt::format("{}={}", name, value));
}

void Animator::SetBool(std::string_view name, bool value) {
  const int i = FindParam(name, IsBool, "bool");
  if (i < 0) return;
  SyncValues();
  Value& v = values_[static_cast<std::size_t>(i)];
  // An unchanged value returns before the record, so the log holds changes, not calls.
  if (v.b == value) return;
  v.b = value;
  RecordParameter(name, value ? "true" : "false");
}

bool Animator::GetBool(std::string_view name) const {
  const int i = FindParam(name, IsBoolOrTrigger, "bool or trigger");
  return i >= 0 && ValueAt(i).b;
}

void Animator::SetInteger(std::string_view name, int value) {
  const int i = FindParam(name, IsInt, "integer");
  if (i < 0) return;
  SyncValues();
  Value& v = values_[static_cast<std::size_t>(i)];
  if (v.i == value) return;
  v.i = value;
  RecordParameter(name, fmt::format("{}", value));
}

int Animator::GetInteger(std::string_view name) const {
  const int i = FindParam(name, IsInt, "integer");
  return i >= 0 ? ValueAt(i).i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  const int i = FindParam(name, IsFloat, "float");
  if (i < 0) return;
  SyncValues();
  Value& v = values_[static_cast<std::size_t>(i)];
  // The comparison is exact, so a tiny change is recorded too, and NaN is recorded on every call
  // because it never equals itself.
  if (v.f == value) return;
  v.f = value;
  RecordParameter(name, fmt::format("{}", value));
}

float Animator::GetFloat(std::string_view name) const {
  const int i = FindParam(name, IsFloat, "float");
  return i >= 0 ? ValueAt(i).f : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
  const int i = FindParam(name, IsTrigger, "trigger");
  if (i < 0) return;
  SyncValues();
  // A trigger is kept in the same b slot as a bool; setting it twice before a transition reads it
  // counts once.
  if (values_[static_cast<std::size_t>(i)].b) return;
  values_[static_cast<std::size_t>(i)].b = true;
  RecordParameter(name, "set");
}

void Animator::ResetTrigger(std::string_view name) {
  const int i = FindParam(name, IsTrigger, "trigger");
  if (i < 0) return;
  SyncValues();
  if (!values_[static_cast<std::size_t>(i)].b) return;
  values_[static_cast<std::size_t>(i)].b = false;
  RecordParameter(name, "reset");
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (layer != -1 && layer != 0) {
    Debug::LogError(fmt::format("Animator on '{}': layer {} does not exist; Play('{}') skipped", gameObject().name(), layer,
                                stateName));
    return;
  }
  if (!controller_) {
    Debug::LogWarning(fmt::format("Animator on '{}' has no controller; Play('{}') skipped", gameObject().name(), stateName));
    return;
  }
  const int target = controller_->FindState(stateName);
  if (target < 0) {
    Debug::LogWarning(fmt::format("Animator on '{}': state '{}' could not be found", gameObject().name(), stateName));
    return;
  }
  // Written as a negation so that NaN also becomes 0, like a negative time.
  if (!(normalizedTime >= 0)) normalizedTime = 0;
  const std::string from = currentStateName();
  PlaybackLog::Record(world(), PlaybackKind::AnimatorPlay, gameObject().name(), fmt::format("{}@{}", stateName, normalizedTime));
  // Playing the current state restarts it, which logs the play but no state change.
  if (target != state_)
    PlaybackLog::Record(world(), PlaybackKind::AnimatorState, gameObject().name(), fmt::format("{}->{}", from, stateName));
  EnterState(target, normalizedTime);
}

// Clearing values_ first makes SyncValues refill each slot from the defaults. A controller with a
// negative default state keeps its parameters but has no pose and logs nothing.
void Animator::Rebind() {
  values_.clear();
  state_ = -1;
  stateTime_ = 0;
  pose_ = {};
  if (!controller_) return;
  SyncValues();
  state_ = controller_->defaultState();
  if (state_ >= 0) {
    EnterState(state_, 0);
    PlaybackLog::Record(world(), PlaybackKind::AnimatorRebind, gameObject().name(), currentStateName());
  }
}

const std::string& Animator::currentStateName() const {
  if (!controller_ || state_ < 0) return kNoState;
  return controller_->states()[static_cast<std::size_t>(state_)].name;
}

bool Animator::IsInState(std::string_view name) const { return state_ >= 0 && currentStateName() == name; }

float Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  return stateTime_ / controller_->states()[static_cast<std::size_t>(state_)].length;
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
  const int i = controller_->FindParameter(c.parameter);
  // A missing parameter fails the condition in every mode, IfNot and NotEqual included.
  if (i < 0) return false;
  const Value v = ValueAt(i);
  const AnimatorParameterType type = controller_->parameters()[static_cast<std::size_t>(i)].type;
  const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
  switch (c.mode) {
    case AnimatorConditionMode::If: return v.b;
    case AnimatorConditionMode::IfNot: return !v.b;
    case AnimatorConditionMode::Greater: return number > c.threshold;
    case AnimatorConditionMode::Less: return number < c.threshold;
    case AnimatorConditionMode::Equals: return number == c.threshold;
    case AnimatorConditionMode::NotEqual: return number != c.threshold;
  }
  return false;
}

// Both times are in normalised units and previous is the time before this step. Past the looping
// case, the test stays true from the exit time on, so conditions met later can still fire.
bool Animator::ExitTimeReached(const AnimatorTransition& t, float previous, float now) const {
  const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
  if (s.loop && t.exitTime < 1.0f) {
    // Each cycle passes the exit point once: the last k + exitTime at or before now must lie
    // after where this frame began.
    const float k = std::floor(now - t.exitTime);
    // With exitTime 0.75, a step from 2.7 to 2.8 gives k = 2 and 2.75 > 2.7, so it fires; the next
    // step from 2.8 to 2.9 gives 2.75 again and does not. Before the first exit point k is -1.
    return k >= 0 && k + t.exitTime > previous;
  }
  return now >= t.exitTime;
}

// Takes at most one transition per call: any-state ones first, then those from the current state,
// each in list order. Needs a current state and synced values.
bool Animator::TryTransition(float previous) {
  const float now = normalizedTime();
  const auto& transitions = controller_->transitions();
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : transitions) {
      if (pass == 0 && (t.from != AnimatorTransition::kAnyState || (t.to == state_ && !t.canTransitionToSelf))) continue;
      if (pass == 1 && t.from != state_) continue;
      // With neither a condition nor an exit time nothing would trigger it, so it never fires.
      if (t.conditions.empty() && !t.hasExitTime) continue;
      if (t.hasExitTime && !ExitTimeReached(t, previous, now)) continue;
      bool holds = true;
      for (const AnimatorCondition& c : t.conditions) holds = holds && ConditionHolds(c);
      if (!holds) continue;
      // Triggers are consumed only once every condition holds, so a transition that fails halfway
      // leaves them set. The lookup cannot fail here because ConditionHolds has already found each
      // parameter.
      for (const AnimatorCondition& c : t.conditions) {
        const int i = controller_->FindParameter(c.parameter);
        if (controller_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
          values_[static_cast<std::size_t>(i)].b = false;
      }
      // The old name must be read before EnterState changes state_.
      const std::string from = currentStateName();
      EnterState(t.to, 0);
      PlaybackLog::Record(world(), PlaybackKind::AnimatorState, gameObject().name(),
                          fmt::format("{}->{}", from, currentStateName()));
      return true;
    }
  }
  return false;
}

// Turns the normalised time into seconds, the inverse of normalizedTime(): 0.5 in a 2 s state
// gives 1 s. The index must be valid, as it is not checked here.
void Animator::EnterState(int state, float normalizedTime) {
  state_ = state;
  stateTime_ = normalizedTime * controller_->states()[static_cast<std::size_t>(state)].length;
  UpdatePose();
}

void Animator::UpdatePose() {
  if (!controller_ || state_ < 0) {
    pose_ = {};
    return;
  }
  const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
  const float n = normalizedTime();
  // A looping state wraps, so 2.25 plays at 0.25; any other holds its end at 1.
  const float phase = s.loop ? n - std::floor(n) : std::min(n, 1.0f);
  pose_ = s.motion.Evaluate(phase, stateTime_, !s.loop);
}

void Animator::Step(float seconds) {
  if (!controller_ || state_ < 0) return;
  SyncValues();
  // Zero, negative and NaN times stop the clock, but transitions are still tested, so a parameter
  // set while time stands still can change the state.
  if (!(seconds > 0)) seconds = 0;
  const AnimatorState& s = controller_->states()[static_cast<std::size_t>(state_)];
  // Must be read before the clock moves, since ExitTimeReached needs both ends of the step.
  const float previous = normalizedTime();
  stateTime_ += seconds * std::max(speed, 0.0f) * std::max(s.speed, 0.0f);
  // A transition has already refreshed the pose through EnterState.
  if (!TryTransition(previous)) UpdatePose();
}

void Animator::Update() {
  const Time& t = world().time;
  Step(useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void Animator::OnEnable() {
  // The first enable does not rebind, because wasDisabled_ is set only by OnDisable; a state
  // chosen before it is kept.
  if (wasDisabled_ && !keepStateOnDisable) Rebind();
  wasDisabled_ = false;
}

void Animator::OnDisable() { wasDisabled_ = true; }

// The pose is left out because it follows from the state and its time.
void Animator::HashState(StateHasher& h) const {
  h.Add(state_);
  h.Add(stateTime_);
  for (const Value& v : values_) {
    h.Add(v.f);
    h.Add(v.i);
    h.Add(v.b);
  }
}

}  // namespace engine
