#include "game/stage/stage_text.h"

#include <string>

#include "engine/core/debug.h"
#include "game/stage/game_manager.h"

namespace game {

void StageText::Start() {
  txt = GetComponent<engine::Text>();
  engine::Text* label = txt.get();
  GameManager* gm = GameManager::Instance();
  if (!label || !gm) {
    engine::Debug::LogWarning("StageText: no label or no game manager; the stage number is not shown");
    return;
  }
  // Stage numbers are 0-based inside the game; players count from 1.
  label->set_text("Stage " + std::to_string(static_cast<long long>(gm->StageNum) + 1));
}

}  // namespace game
