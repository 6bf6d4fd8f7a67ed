/*
 * Awake copies the designed side into the item's own state, so a later flip leaves the shared
 * asset unchanged; contact compares that state with the player's chosen side.
 */
#include "game/stage/item.h"

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "engine/physics/collider.h"
#include "game/stage/player.h"
#include "game/stage/track_contact.h"

namespace game {

void Item::Awake() {
  if (itemData) current_State = itemData->ItemType();
  else engine::Debug::LogWarning(fmt::format("Item \"{}\": no item data; it gives nothing", gameObject().name()));
  InitState();
}

void Item::InitState() { ShowSideLook(gameObject(), current_State); }

void Item::SwitchState() {
  current_State = !current_State;
  InitState();
}

void Item::OnTriggerEnter(engine::Collider& other) {
  Player* character = TouchingCharacter(other);
  if (!character || !itemData) return;
  // With values 5 and 3, a matching item gives +5 and an opposing one -3; the negative value is
  // stored unsigned by sign convention and negated here.
  if (current_State == character->choicedSide) character->AddSideValue(itemData->ItemValue_Pos(), current_State);
  else character->AddSideValue(-itemData->ItemValue_Neg(), current_State);
  PlayHaptic(0);
  gameObject().SetActive(false);
}

void Item::HashState(engine::StateHasher& h) const { h.Add(current_State); }

}  // namespace game
