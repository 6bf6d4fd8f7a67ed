#include "game/running/projectile.h"

#include "engine/core/state_hash.h"
#include "engine/physics/collider.h"
#include "game/running/i_track_object.h"

namespace game {

void Projectile::Destroy() { world().Destroy(&gameObject()); }

void Projectile::FixedUpdate() {
  const float step = world().time.fixedDeltaTime();
  _timer += step;
  if (_timer >= LifeSpan) world().Destroy(&gameObject());
  engine::Transform& t = transform();
  t.set_position(t.position() + t.forward() * (speed_ * step));
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
  // Shots hit what they fly into: enemies, obstacles and upgrade gates react to them. A shot
  // that has been used up (destroyed by an earlier hit in the same step) hits nothing more.
  if (gameObject().destroyPending()) return;
  if (auto* trackObject = other.gameObject().GetComponent<ITrackObject>()) trackObject->OnHitWithProjectile(*this);
}

void Projectile::HashState(engine::StateHasher& h) const {
  h.Add(_timer);
  h.Add(speed_);
  h.Add(damage_);
}

}  // namespace game
