/*
 * Puts a message in a box, shows it and starts a coroutine that hides it after a real-time wait,
 * which a paused game does not hold up.
 */
#include "game/content/toast.h"

namespace game::content {

void Toast::Show(std::string text) {
  engine::GameObject* b = box.get();
  if (!b) return;
  if (engine::Text* l = label.get()) l->set_text(std::move(text));
  b->SetActive(true);
  // A second message restarts the wait.
  StopCoroutine(hiding_);
  hiding_ = StartCoroutine(HideLater());
}

engine::Routine Toast::HideLater() {
  co_await engine::WaitForSecondsRealtime{seconds};
  if (engine::GameObject* b = box.get()) b->SetActive(false);
}

}  // namespace game::content
