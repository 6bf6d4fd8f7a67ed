/*
 * Keeps a single live panel registry and adjusts its buttons to the stage number. Awake settles
 * which instance is the registry; Start then reads the stage and the trade flag from the game
 * manager and hides or shows entries. StartTrade leaves for the trading scene.
 */
#include "game/shell/scene_loader.h"
#include "game/stage/ui_manager.h"

#include "game/stage/game_manager.h"

namespace game {

void UIManager::Awake() {
  world().application.targetFrameRate = 60;
  // A second registry removes its own object and leaves instance_ pointing at the first.
  if (instance_) {
    world().Destroy(&gameObject());
    return;
  }
  instance_ = this;
}

void UIManager::Start() {
  if (world().sceneManager.GetActiveScene().name != GameManager::kGameSceneName) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const int s = gm->StageNum;
  const int t = gm->isTradeUI;
  if (s == 0) {
    SetShown(CollectionButton, false);
    SetShown(EpicCollectionButton, false);
    SetShown(CardPackButton, false);
    SetShown(TradeButton, false);
  } else if (s == 1) {
    SetShown(CardPackButton, false);
    // On stage 1 the trade button is hidden only when isTradeUI is 1; otherwise it keeps its
    // designed state.
    if (t == 1) SetShown(TradeButton, false);
  } else if (s == 2) {
    SetShown(CardPackButton, false);
    SetShown(ReviewPanel, true);
  }
}

void UIManager::StartTrade() { SceneLoader::Load(world(), GameManager::kTradeSceneName); }

}  // namespace game
