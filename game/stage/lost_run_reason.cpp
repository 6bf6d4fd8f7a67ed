#include "game/stage/lost_run_reason.h"

#include "game/stage/player.h"

namespace game {

std::string LostRunReason::ReasonFor(bool choicedSide) {
  return choicedSide ? "Your angel turned devil!" : "Your devil turned angel!";
}

void LostRunReason::OnEnable() {
  engine::Text* text = label.get();
  if (!text) return;
  const Player* player = Player::Instance();
  // Without a character (a panel opened by a tool) the line says what a lost run always means.
  text->set_text(player && player->isSideSelected ? ReasonFor(player->choicedSide) : "You went over to the other side!");
}

}  // namespace game
