#pragma once
// A component that can be enabled and receives the engine's calls. Override the hooks you need as
// public members; the world only calls Update, FixedUpdate, LateUpdate and OnApplicationPause on
// types that override them.
//
// A type may declare `static constexpr int kExecutionOrder = N;` (lower runs first, default 0):
// it applies to every hook of one phase, including Awake and OnEnable of a scene load. Within one
// order, hierarchy order.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {

class Collider;

enum HookBits : std::uint32_t {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookApplicationPause = 1u << 3,
};

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  /// Enabling calls OnEnable (and later Start) if the object is active; disabling calls OnDisable.
  /// Routines keep running while a behaviour is disabled; they end when its object is deactivated.
  void set_enabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const { return callable_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  /// Runs the routine at once up to its first wait. Starting on an inactive object does nothing.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(Coroutine routine);
  void StopAllCoroutines();

  int executionOrder() const { return order_; }

 protected:
  Behaviour() = default;

 private:
  friend class World;
  friend class GameObject;
  bool enabled_ = true;
  bool live_ = false;      // OnEnable has run and OnDisable has not
  bool callable_ = false;  // live and not being destroyed: what the loop checks
  bool started_ = false;
  bool startQueued_ = false;
  bool listed_ = false;  // entered the hook lists after Start
  std::uint32_t hooks_ = 0;
  int order_ = 0;
  std::uint64_t sequence_ = 0;
};

namespace detail {

template <class T>
constexpr std::uint32_t HookMaskOf() {
  std::uint32_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Behaviour::*)(bool)>)
    mask |= kHookApplicationPause;
  return mask;
}

template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; }) return T::kExecutionOrder;
  else return 0;
}

}  // namespace detail
}  // namespace engine
