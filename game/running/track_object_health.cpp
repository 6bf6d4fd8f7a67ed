/*
 * Clamps health at zero and deactivates the object there; raising it later doesn't reactivate.
 */
#include "game/running/track_object_health.h"

#include <algorithm>

namespace game {

void TrackObjectHealth::SetHealth(int value) {
  health = std::max(value, 0);
  if (health == 0) gameObject().SetActive(false);
}

}  // namespace game
