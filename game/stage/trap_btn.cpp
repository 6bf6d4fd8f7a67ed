/*
 * Switches off the linked trap and then the button itself on a character's touch; without a linked
 * trap the button still disappears.
 */
#include "game/stage/trap_btn.h"

#include "engine/physics/collider.h"
#include "game/stage/track_contact.h"

namespace game {

void TrapBtn::OnTriggerEnter(engine::Collider& other) {
  if (!TouchingCharacter(other)) return;
  if (engine::GameObject* trap = Trap.get()) trap->SetActive(false);
  gameObject().SetActive(false);
}

}  // namespace game
