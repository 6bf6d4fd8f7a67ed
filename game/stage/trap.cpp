/*
 * Runs the bad-effect sequence for a character that enters the trigger. The contact handler
 * filters out other colliders and starts a coroutine, which raises the flag, plays sound and
 * particles, then undoes flag and particles in two timed steps.
 */
#include "game/stage/trap.h"

#include "engine/physics/collider.h"
#include "game/stage/pickup_effect.h"
#include "game/stage/player.h"
#include "game/stage/track_contact.h"

namespace game {

void Trap::OnTriggerEnter(engine::Collider& other) {
  if (Player* character = TouchingCharacter(other)) StartCoroutine(BadEffect(character));
}

engine::Routine Trap::BadEffect(engine::Ref<Player> character) {
  PickupEffect effect("Evolution");
  if (Player* c = character.get()) {
    effect.RaiseFlag(c->anim);
    if (engine::AudioSource* audio = c->audio.get(); audio && c->downSound) audio->PlayOneShot(c->downSound);
    effect.ShowParticle(c->badParticle, true);
  }
  // The flag drops after 0.1 s and the particles go at 0.1 + 0.9 = 1.0 s, so the animation trigger
  // is short while the particles stay visible.
  co_await engine::WaitForSecondsRealtime{0.1f};
  effect.LowerFlags();
  co_await engine::WaitForSecondsRealtime{0.9f};
  effect.HideParticle();
}

}  // namespace game
