/*
 * The first contact by the character locks the gem and starts a routine that hides it, plays the
 * effect and finally destroys it.
 */
#include "game/stage/gem.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/stage/pickup_effect.h"
#include "game/stage/player.h"
#include "game/stage/track_contact.h"

namespace game {

void Gem::OnTriggerEnter(engine::Collider& other) {
  Player* character = TouchingCharacter(other);
  if (!character || _taken) return;
  _taken = true;
  StartCoroutine(GoodEffect(character));
}

engine::Routine Gem::GoodEffect(engine::Ref<Player> character) {
  engine::GameObject* holder = ChildAt(gameObject(), 0);
  engine::GameObject* display = holder ? ChildAt(*holder, 0) : nullptr;
  // Only the renderer is switched off: the gem object itself must outlive the routine, which
  // destroys it at the end.
  if (auto* renderer = display ? display->GetComponent<engine::MeshRenderer>() : nullptr) renderer->set_enabled(false);

  PickupEffect effect("Evolution");
  if (Player* c = character.get()) {
    effect.RaiseFlag(c->anim);
    if (engine::AudioSource* audio = c->audio.get(); audio && c->moneySound) audio->PlayOneShot(c->moneySound);
    effect.ShowParticle(c->goodParticle, false);
  }
  co_await engine::WaitForSecondsRealtime{0.1f};
  // The flag is a short pulse of 0.1 s, while the particles stay for 0.1 + 0.9 = 1 s.
  effect.LowerFlags();
  co_await engine::WaitForSecondsRealtime{0.9f};
  effect.HideParticle();
  world().Destroy(&gameObject());
}

}  // namespace game
