/*
 * Hides a button, waits on the real-time clock, then looks the reference up again before showing
 * it.
 */
#include "game/cards/decline_delay.h"

#include "game/util/yield_instruction_cache.h"

namespace game {

engine::Routine RevealDeclineButton(engine::Ref<engine::GameObject> button) {
  if (engine::GameObject* go = button.get()) go->SetActive(false);
  co_await YieldInstructionCache::WaitForSecondsRealtime(kDeclineDelaySeconds);
  if (engine::GameObject* go = button.get()) go->SetActive(true);
}

}  // namespace game
