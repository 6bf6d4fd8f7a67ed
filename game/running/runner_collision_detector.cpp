/*
 * Forwards trigger contacts to track objects: Start caches the parent object once, and
 * OnTriggerEnter hands it to the object hit, ignoring colliders without an ITrackObject.
 */
#include "game/running/runner_collision_detector.h"

#include "engine/physics/collider.h"
#include "game/running/i_track_object.h"

namespace game {

void RunnerCollisionDetector::Start() {
  if (engine::Transform* parent = transform().parent()) _runner = &parent->gameObject();
}

void RunnerCollisionDetector::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* runner = _runner.get();
  if (!runner) return;
  if (auto* trackObject = other.gameObject().GetComponent<ITrackObject>()) trackObject->OnHitWithRunner(*runner);
}

}  // namespace game
