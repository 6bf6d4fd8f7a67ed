/*
 * Shared helpers for trigger objects: they resolve a collider to its character, pick children by
 * index and forward haptics, and a missing child or manager is passed over quietly.
 */
#include "game/stage/track_contact.h"

#include "engine/physics/collider.h"
#include "game/stage/game_manager.h"
#include "game/stage/player.h"

namespace game {

Player* TouchingCharacter(const engine::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return nullptr;
  // A tagged collider whose parent has no Player falls through to the live instance, which callers
  // must still check for null.
  if (engine::Transform* parent = other.transform().parent())
    if (Player* character = parent->gameObject().GetComponent<Player>()) return character;
  return Player::Instance();
}

engine::GameObject* ChildAt(const engine::GameObject& object, int index) {
  const engine::Transform& t = object.transform();
  if (index < 0 || index >= t.childCount()) return nullptr;
  return &t.children()[static_cast<std::size_t>(index)]->gameObject();
}

void ShowSideLook(const engine::GameObject& object, bool side) {
  engine::GameObject* angel = ChildAt(object, 0);
  engine::GameObject* devil = ChildAt(object, 1);
  // Both are hidden first, so if the chosen child is missing neither look shows.
  if (angel) angel->SetActive(false);
  if (devil) devil->SetActive(false);
  if (engine::GameObject* shown = side ? angel : devil) shown->SetActive(true);
}

void PlayHaptic(int strength) {
  if (GameManager* gm = GameManager::Instance()) gm->Haptic(strength);
}

}  // namespace game
