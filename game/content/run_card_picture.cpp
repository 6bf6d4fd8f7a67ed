/*
 * On each enable, picks a texture from CardManager by stage and Player state; without a RawImage,
 * GameManager or CardManager the previous texture stays.
 */
#include "game/content/run_card_picture.h"

#include "engine/ui/raw_image.h"
#include "game/cards/card_manager.h"
#include "game/stage/game_manager.h"
#include "game/stage/player.h"

namespace game {

void RunCardPicture::OnEnable() {
  auto* image = GetComponent<engine::RawImage>();
  const GameManager* gm = GameManager::Instance();
  const CardManager* cards = gm ? gm->cardManager.get() : nullptr;
  if (!image || !cards) return;
  const Player* p = Player::Instance();
  const int stage = gm->StageNum;
  if (gm->isActualImage && p) {
    image->texture = cards->CollectionSearchSprite_ActualImg(stage, p->currentSide);
  } else if (p && p->sideLevel >= 1 && p->sideLevel <= Player::kTopLevel) {
    // The false side's pictures follow three places later: level 2 gives index 2 or 5.
    image->texture = cards->CollectionSearchSprite_AngelDevil(stage, p->currentSide ? p->sideLevel : p->sideLevel + 3);
  } else {
    // Also the fallback when there is no Player.
    image->texture = cards->CollectionSearchSprite_AngelDevil(stage, 0);
  }
}

}  // namespace game
