/*
 * Start rotates offset and adds the object's position, ignoring scale; without a TrackObject it
 * does nothing.
 */
#include "game/content/relative_destination.h"

#include "game/running/track_object.h"

namespace game::content {

void RelativeDestination::Start() {
  if (auto* t = GetComponent<TrackObject>()) t->destination = transform().position() + transform().rotation() * offset;
}

}  // namespace game::content
