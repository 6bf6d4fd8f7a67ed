/*
 * Starts the shared decline-button delay each time the panel is enabled.
 */
#include "game/cards/nothanks.h"

#include "game/cards/decline_delay.h"

namespace game {

void Nothanks::OnEnable() { StartCoroutine(RevealDeclineButton(NothanksBtn)); }

}  // namespace game
