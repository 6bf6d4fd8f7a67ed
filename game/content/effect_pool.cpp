/*
 * Takes the bursts round robin; the index moves on before the null check, so a destroyed burst
 * costs just its own turn.
 */
#include "game/content/effect_pool.h"

namespace game::content {

void EffectPool::Play(engine::Vector3 position) {
  if (bursts.empty()) return;
  engine::ParticleSystem* burst = bursts[next_ % bursts.size()].get();
  next_ = (next_ + 1) % bursts.size();
  if (!burst) return;
  engine::GameObject& go = burst->gameObject();
  go.transform().set_position(position);
  go.SetActive(true);
  burst->Play();
}

}  // namespace game::content
