#include "game/stage/pad.h"

#include "engine/core/debug.h"
#include "engine/core/state_hash.h"
#include "engine/physics/collider.h"
#include "game/stage/player.h"
#include "game/stage/track_contact.h"

namespace game {

void Pad::Awake() {
  // The look is left as designed until the track is flipped.
  if (padData) current_State = padData->PadType();
  else engine::Debug::LogWarning(fmt::format("Pad \"{}\": no pad data; it counts as a devil pad", gameObject().name()));
}

void Pad::SwitchState() {
  current_State = !current_State;
  ShowSideLook(gameObject(), current_State);
}

void Pad::OnTriggerEnter(engine::Collider& other) {
  Player* character = TouchingCharacter(other);
  if (!character) return;
  _standing = character;
  // The first pad holds the character until it leaves one of them.
  if (character->isOnPad) return;
  character->isOnPad = true;
  character->padTimer = 1;
  // Decided once, against the side the character stands on now (not the chosen one).
  character->isPadCurrect = current_State == character->currentSide;
  character->padSide = current_State;
}

void Pad::OnTriggerExit(engine::Collider& other) {
  if (Player* character = TouchingCharacter(other)) StepOff(*character);
}

void Pad::OnDisable() {
  if (Player* character = _standing.get()) StepOff(*character);
}

void Pad::StepOff(Player& character) {
  _standing.reset();
  if (character.isOnPad) character.isOnPad = false;
}

void Pad::HashState(engine::StateHasher& h) const { h.Add(current_State); }

}  // namespace game
