/*
 * Registers only if the game manager already exists when this is enabled; playing skips children
 * without a particle system and does not search deeper levels.
 */
#include "game/stage/finish_confetti.h"

#include "engine/render/particle_system.h"
#include "game/stage/game_manager.h"

namespace game {

void FinishConfetti::OnEnable() {
  if (GameManager* gm = GameManager::Instance()) gm->Confetties = &gameObject();
}

void FinishConfetti::PlayConfetties() {
  for (engine::Transform* child : transform().children())
    if (auto* effect = child->gameObject().GetComponent<engine::ParticleSystem>()) effect->Play();
}

}  // namespace game
