/*
 * Clones the picture template once for each entry of TradeManager's OpponentTradingCard when the
 * panel is enabled, so that list must be complete before the panel is shown. Leaving the panel
 * asks for the game scene first and then, if there is an ad manager, for an interstitial.
 */
#include "game/trading/trading_ending_ui.h"

#include <fmt/format.h>

#include "engine/ui/raw_image.h"
#include "game/cards/card_manager.h"
#include "game/shell/ad_mob.h"
#include "game/shell/scene_loader.h"
#include "game/stage/game_manager.h"
#include "game/trading/card_throw.h"
#include "game/trading/object_template.h"
#include "game/trading/trade_manager.h"

namespace game {

void TradingEndingUI::OnEnable() {
  TradeManager* tm = TradeManager::Instance();
  CardManager* cards = CardManager::Instance();
  engine::GameObject* content = Content.get();
  if (!tm || !cards || !content) return;
  int n = 0;
  for (const TradingCard& card : tm->OpponentTradingCard) {
    engine::GameObject* picture = CloneTemplate(world(), RewardImg.get(), &content->transform());
    if (!picture) return;
    picture->set_name(fmt::format("WonCard{}", n++));
    const CardData* family = card.side != 0 ? cards->devilData.get() : cards->angelData.get();
    // The opponent's stars start at 1 and the pictures at 0, so star 3 shows picture 2.
    if (auto* image = picture->GetComponent<engine::RawImage>())
      image->texture = FamilyPicture(family, card.id, card.star - 1);
  }
}

void TradingEndingUI::GoRun() {
  SceneLoader::Load(world(), GameManager::kGameSceneName);
  if (ADMob* ads = ADMob::Instance()) ads->ShowInterstitialAd();
}

}  // namespace game
