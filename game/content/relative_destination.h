#pragma once
// Lets a template give a travelling track object its goal relative to where the track places
// it (in the object's own frame), since the template cannot know that world position. Runs its
// first frame before the track object's, which reads the goal.
#include "engine/core/world.h"

namespace game::content {

class RelativeDestination : public engine::Behaviour {
 public:
  static constexpr int kExecutionOrder = -10;
  engine::Vector3 offset{};

  void Start() override;
};

}  // namespace game::content
