/*
 * Shows or hides the hint each late frame from the stage, the character's state and the open
 * panels.
 */
#include "game/stage/steer_hint.h"

#include <cmath>

#include "game/stage/game_manager.h"
#include "game/stage/player.h"

namespace game {

void SteerHint::LateUpdate() {
  engine::GameObject* shown = hint.get();
  if (!shown) return;
  const GameManager* gm = GameManager::Instance();
  const Player* player = Player::Instance();
  // Nothing here resets the flag, so returning to the middle does not bring the hint back.
  if (player && player->IsStart && std::fabs(player->transform().localPosition().x) > kSteerDistance) steered_ = true;
  bool show = gm && gm->StageNum <= kLastHintedStage && !steered_ && player && player->IsStart && !player->IsRush;
  for (const auto& panel : panels)
    if (const engine::GameObject* p = panel.get(); p && p->activeInHierarchy()) show = false;
  if (shown->activeSelf() != show) shown->SetActive(show);
}

}  // namespace game
