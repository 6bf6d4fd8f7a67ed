/*
 * Fills the slider with the character's side value as a fraction of the current level's
 * requirement and tints it from that side's colours.
 */
#include "game/stage/side_gauge.h"

#include "engine/ui/image.h"
#include "game/stage/player.h"

namespace game {

void SideGauge::SetSlider() {
  Player* p = Player::Instance();
  engine::Slider* s = slider.get();
  if (!p || !s) return;
  const int level = p->sideLevel;
  // Leaving here keeps the gauge's last look; the zero test also guards the division below.
  if (level < 0 || level >= static_cast<int>(p->sideExp.size()) || p->sideExp[level] == 0) return;
  s->set_value(static_cast<float>(p->sideGaugeValue) / static_cast<float>(p->sideExp[level]));
  const std::vector<engine::Color>& colors = p->currentSide ? angelColor : devilColor;
  engine::RectTransform* fill = s->fillRect();
  engine::Image* image = fill ? fill->gameObject().GetComponent<engine::Image>() : nullptr;
  if (image && level < static_cast<int>(colors.size())) image->set_color(colors[level]);
}

}  // namespace game
