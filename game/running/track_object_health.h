#pragma once
// A health count on a track object: never below 0, and at 0 the object deactivates.
#include "engine/core/world.h"

namespace game {

class TrackObjectHealth : public engine::Behaviour {
 public:
  int health = 0;

  int Health() const { return health; }
  void SetHealth(int value);
};

}  // namespace game
