/*
 * Rebuilds the caption from the player's state after each frame's updates, with the wording kept
 * in a static function that needs no scene.
 */
#include "game/stage/gauge_caption.h"

#include "game/stage/player.h"

namespace game {

std::string GaugeCaption::CaptionFor(bool selected, bool angel, int level) {
  if (!selected) return "PICK A SIDE";
  const std::string side = angel ? "ANGEL" : "DEVIL";
  if (level >= Player::kActualImageLevel) return side + " REAL";
  return side + " LV " + std::to_string(level);
}

void GaugeCaption::LateUpdate() {
  engine::Text* text = label.get();
  const Player* player = Player::Instance();
  if (!text || !player) return;
  std::string caption = CaptionFor(player->isSideSelected, player->currentSide, player->sideLevel);
  // Assigned only on a difference, so an unchanged caption does not touch the text component.
  if (text->text() != caption) text->set_text(std::move(caption));
}

}  // namespace game
