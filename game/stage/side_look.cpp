#include "game/stage/side_look.h"

#include "game/stage/player.h"

namespace game {

void SideLook::Start() { LateUpdate(); }

void SideLook::LateUpdate() {
  const Player* player = gameObject().GetComponent<Player>();
  int look = 0;
  if (player && player->isSideSelected) look = player->currentSide ? 1 : 2;
  if (look != shown_) Show(look);
}

void SideLook::Show(int look) {
  shown_ = look;
  for (auto& piece : angelPieces)
    if (engine::GameObject* go = piece.get()) go->SetActive(look == 1);
  for (auto& piece : devilPieces)
    if (engine::GameObject* go = piece.get()) go->SetActive(look == 2);
  if (frameMaterial) frameMaterial->color = look == 1 ? angelFrame : look == 2 ? devilFrame : neutralFrame;
}

}  // namespace game
