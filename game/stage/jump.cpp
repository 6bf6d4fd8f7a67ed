/*
 * Each contact by the character starts its own routine, which raises the flags, waits and lowers
 * them.
 */
#include "game/stage/jump.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "game/stage/pickup_effect.h"
#include "game/stage/player.h"
#include "game/stage/track_contact.h"

namespace game {

void Jump::OnTriggerEnter(engine::Collider& other) {
  if (Player* character = TouchingCharacter(other)) StartCoroutine(JumpRoutine(character));
}

engine::Routine Jump::JumpRoutine(engine::Ref<Player> character) {
  PickupEffect effect("Jump");
  if (Player* c = character.get()) effect.RaiseFlag(c->anim);
  engine::Transform* parent = transform().parent();
  // A ramp without a parent passes null here, and the character's flag is still raised. Both flags
  // go up before the wait, so the two animations start together.
  effect.RaiseFlag(parent ? parent->gameObject().GetComponent<engine::Animator>() : nullptr);
  co_await engine::WaitForSecondsRealtime{0.1f};
  effect.LowerFlags();
}

}  // namespace game
