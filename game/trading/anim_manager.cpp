/*
 * Plays the player's button press and then checks whether the trade is complete. The press sets
 * animator flags at once; a coroutine resets both animators a second later and reads the deal
 * flags.
 */
#include "game/trading/anim_manager.h"

#include <string_view>

#include "game/trading/trade_manager.h"

namespace game {

void AnimManager::PlayerButtonPush(engine::Animator* button) {
  if (!button) return;
  const std::string_view name = button->gameObject().name();
  // Another object name gives no flag and no push, but AfterPush still runs.
  const char* flag = name == "Deny" ? "isDeny" : name == "Nego" ? "isNego" : name == "Deal" ? "isDeal" : nullptr;
  if (flag) {
    if (engine::Animator* arm = PlayerArm.get()) arm->SetBool(flag, true);
    button->SetBool("Push", true);
  }
  StartCoroutine(AfterPush(button));
}

engine::Routine AnimManager::AfterPush(engine::Ref<engine::Animator> button) {
  co_await engine::WaitForSecondsRealtime{1.0f};
  if (engine::Animator* arm = PlayerArm.get()) arm->Rebind();
  if (engine::Animator* b = button.get()) b->Rebind();
  // The flags are read after the wait, so an answer given during that second counts.
  TradeManager* tm = TradeManager::Instance();
  if (tm && tm->playerDeal && tm->enemyDeal) tm->BeginEndOfTrade();
}

}  // namespace game
