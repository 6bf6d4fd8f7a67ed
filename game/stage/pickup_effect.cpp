/*
 * Pairs each thing switched on at the character with the call that switches it off, and the
 * destructor makes both off calls for whatever is still held.
 */
#include "game/stage/pickup_effect.h"

#include "engine/core/game_object.h"

namespace game {

namespace {

// Pieces that are being destroyed get no more calls: the effect may end inside their teardown.
template <class T>
T* Usable(const engine::Ref<T>& ref) {
  T* t = ref.get();
  return t && !t->destroyPending() && !t->gameObject().destroyPending() ? t : nullptr;
}

}  // namespace

PickupEffect::~PickupEffect() {
  LowerFlags();
  HideParticle();
}

void PickupEffect::RaiseFlag(const engine::Ref<engine::Animator>& animator) {
  engine::Animator* a = Usable(animator);
  if (!a) return;
  a->SetBool(flag_, true);
  // Remembered only once the flag is really set, so LowerFlags touches no animator that was
  // skipped here.
  raised_.push_back(animator);
}

void PickupEffect::LowerFlags() {
  for (const engine::Ref<engine::Animator>& animator : raised_)
    if (engine::Animator* a = Usable(animator)) a->SetBool(flag_, false);
  // Emptying the list makes a second call do nothing, so the destructor can follow an explicit
  // LowerFlags.
  raised_.clear();
}

void PickupEffect::ShowParticle(const engine::Ref<engine::ParticleSystem>& particle, bool play) {
  engine::ParticleSystem* p = Usable(particle);
  if (!p) return;
  p->gameObject().SetActive(true);
  if (play) p->Play();
  // Only one effect is remembered, so hide the current one before showing another.
  shown_ = particle;
}

void PickupEffect::HideParticle() {
  if (engine::ParticleSystem* p = Usable(shown_)) p->gameObject().SetActive(false);
  shown_.reset();
}

}  // namespace game
