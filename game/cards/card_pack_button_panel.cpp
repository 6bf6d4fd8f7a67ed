#include "game/cards/card_pack_button_panel.h"

#include "engine/core/debug.h"
#include "game/cards/gacha_script.h"
#include "game/stage/ui_manager.h"

namespace game {

void CardPackButtonPanel::OnEnable() {
  engine::GameObject* canvas = GatchaCanvas.get();
  if (!canvas) {
    engine::Debug::LogWarning("CardPackButtonPanel: no pack canvas; the card pack is not opened");
    return;
  }
  // Marked before the canvas opens, so the pack's preparation already knows where it came from.
  if (auto* pack = canvas->GetComponent<GachaScript>()) pack->_isCardPackButton = true;
  else engine::Debug::LogWarning("CardPackButtonPanel: the pack canvas has no GachaScript");
  canvas->SetActive(true);
  if (UIManager* ui = UIManager::Instance()) SetShown(ui->canvas, false);
}

}  // namespace game
