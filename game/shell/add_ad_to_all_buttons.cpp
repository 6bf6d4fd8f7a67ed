/*
 * Hooks one stateless click handler to the buttons found at start; buttons added later get none.
 */
#include "game/shell/add_ad_to_all_buttons.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/shell/ad_mob.h"

namespace game {
namespace {

void ShowInterstitial() {
  // Looked up on every press, since the manager may be gone by then.
  if (ADMob* ads = ADMob::Instance()) ads->ShowInterstitialAd();
}

}  // namespace

void AddAdToAllButtons::Start() {
  buttons.clear();
  for (engine::Button* button : gameObject().GetComponentsInChildren<engine::Button>(true)) {
    buttons.emplace_back(button);
    // Tagged buttons stay in the list but get no handler.
    if (button->tag() == kAdButtonTag) continue;
    button->onClick.Add(engine::Delegate<>::Function(&ShowInterstitial));
  }
}

}  // namespace game
