/*
 * Polls the gate and the player after the frame's updates, packs what matters into a small number
 * and touches the six marks only when that number changes.
 */
#include "game/stage/gate_side_mark.h"

#include "game/stage/gate.h"
#include "game/stage/player.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& piece, bool shown) {
  if (engine::GameObject* go = piece.get(); go && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

void GateSideMark::LateUpdate() {
  const Gate* gate = gameObject().GetComponent<Gate>();
  if (!gate) return;
  const Player* player = Player::Instance();
  const bool chosen = player && player->isSideSelected;
  // Bit 0: the gate's side; bit 1: a side is chosen; bit 2: the gate helps it.
  const int look = (gate->_side ? 1 : 0) | (chosen ? 2 : 0) | (chosen && gate->_side == player->choicedSide ? 4 : 0);
  if (look == shown_) return;
  shown_ = look;
  const bool angel = gate->_side, helps = (look & 4) != 0;
  Show(haloMark, angel && !chosen);
  Show(hornsMark, !angel && !chosen);
  Show(haloGlow, angel && chosen && helps);
  Show(haloVeil, angel && chosen && !helps);
  Show(hornsGlow, !angel && chosen && helps);
  Show(hornsVeil, !angel && chosen && !helps);
}

}  // namespace game
