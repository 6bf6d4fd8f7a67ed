/*
 * Turns a key-down of Space or Return into one button press after the frame's updates. AfterUpdate
 * asks Target for a button, and Target offers its candidates to Reachable, which raycasts at the
 * button's centre; the first to pass is pressed. Nothing is remembered between frames.
 */
#include "app/desk/key_button_press.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_utility.h"
#include "game/running/game_start_button.h"

namespace app::desk {

bool KeyButtonPress::Reachable(engine::World& world, engine::Button& button) {
  if (!button.isActiveAndEnabled() || !button.IsInteractable()) return false;
  auto* rect = dynamic_cast<engine::RectTransform*>(&button.transform());
  const engine::EventSystem* events = engine::EventSystem::current(world);
  // Without a RectTransform there is no centre to test, and without a current event system nothing
  // to raycast with: both count as out of reach.
  if (!rect || !events) return false;
  const std::vector<engine::RaycastResult> hits = events->RaycastAll(engine::ui::ScreenCenterOf(*rect));
  if (hits.empty()) return false;
  // The topmost hit is the button itself or one of its children (its label, its icon).
  for (engine::Transform* t = &hits.front().gameObject->transform(); t; t = t->parent())
    if (&t->gameObject() == &button.gameObject()) return true;
  return false;
}

engine::Button* KeyButtonPress::Target(engine::World& world) {
  if (const engine::EventSystem* events = engine::EventSystem::current(world)) {
    if (engine::GameObject* selected = events->currentSelectedGameObject()) {
      engine::Button* button = selected->GetComponent<engine::Button>();
      if (button && Reachable(world, *button)) return button;
    }
  }
  // A selected button that is out of reach doesn't end the search; the start buttons still get
  // their turn.
  for (game::GameStartButton* start : world.FindObjectsOfType<game::GameStartButton>()) {
    engine::Button* button = start->GetComponent<engine::Button>();
    if (button && Reachable(world, *button)) return button;
  }
  return nullptr;
}

void KeyButtonPress::AfterUpdate(engine::World& world) {
  const engine::Input& in = world.input;
  if (!in.GetKeyDown(engine::Input::kSpace) && !in.GetKeyDown(engine::Input::kReturn)) return;
  if (engine::Button* button = Target(world)) button->Press();
}

}  // namespace app::desk
