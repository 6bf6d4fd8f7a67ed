#pragma once
// Gates with a tutorial variant for the first stages: when enabled they show child 0 (the
// tutorial variant) on the early stages and child 1 from a later stage on. The child not chosen
// is left as designed.
#include "engine/core/world.h"

namespace game {

/// Tutorial variant on stage indexes 0 and 1.
class TutorialGate : public engine::Behaviour {
 public:
  static constexpr int kFirstNormalStage = 2;
  void OnEnable() override;
};

/// Tutorial variant on stage index 0 only.
class ActualTutorialGate : public engine::Behaviour {
 public:
  static constexpr int kFirstNormalStage = 1;
  void OnEnable() override;
};

}  // namespace game
