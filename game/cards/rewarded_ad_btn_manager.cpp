/*
 * Copies the ad manager's loaded state to the button on every fixed step; without a manager the
 * button is disabled.
 */
#include "game/cards/rewarded_ad_btn_manager.h"

#include "engine/ui/button.h"
#include "game/shell/ad_mob.h"

namespace game {

void RewardedADBtnManager::FixedUpdate() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  const ADMob* ads = ADMob::Instance();
  button->set_interactable(ads && ads->IsRewardedAdLoaded());
}

}  // namespace game
