#pragma once
// Fades and locks a whole subtree: alpha multiplies into every graphic below, interactable gates
// the selectables below, blocksRaycasts lets pointer hits pass through. Nested groups multiply
// alpha and AND the flags, up to a group that ignores its parents.
#include "engine/core/behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  /// The combined effect of the enabled groups on an object and its ancestors.
  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };

  float alpha() const { return alpha_; }
  /// Clamped to [0, 1].
  void set_alpha(float a);

  bool interactable = true;
  bool blocksRaycasts = true;
  /// Groups above this one have no effect below it.
  bool ignoreParentGroups = false;

  /// Folds `group` into a state accumulated from the groups above it.
  static State Combine(State above, const CanvasGroup& group);
  /// The state at `object`: its own enabled groups and those of its ancestors.
  static State StateAt(const GameObject& object);
  /// The same, from the ancestors only.
  static State StateAbove(const GameObject& object);

  void HashState(StateHasher& h) const override;

 private:
  float alpha_ = 1;
};

}  // namespace engine
