/*
 * Hooks both buttons up once in Awake, skipping one that is not set; the handlers are bound to
 * this component and act on its own object.
 */
#include "game/shell/review_panel.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/shell/store_review.h"

namespace game {

void ReviewPanel::Awake() {
  if (engine::Button* yes = yesBtn.get()) {
    yes->onClick.Add(engine::Delegate<>::Bound(this, [this] {
      StoreReview::LaunchReview(world());
      gameObject().SetActive(false);
    }));
  }
  if (engine::Button* no = noBtn.get())
    no->onClick.Add(engine::Delegate<>::Bound(this, [this] { gameObject().SetActive(false); }));
}

}  // namespace game
