/*
 * Keeps at most one pair open by resetting every pair to closed and then opening the chosen one.
 * Start wires the closed-state buttons to that switch; the open-state buttons get no handler, so
 * tapping an open tab does nothing here. Unset buttons and panels are skipped.
 */
#include "game/shell/scene_controller.h"

#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"

namespace game {
namespace {

void SetShown(engine::Ref<engine::Button> button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject().SetActive(shown);
}

}  // namespace

void SceneController::Start() {
  if (!engine::EventSystem::current(world())) {
    engine::Debug::LogError("There is no EventSystem Create One");
    // The engine's event system reads the pointer itself: it is its own input module.
    world().CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
  }
  for (std::size_t i = 0; i < Pairs.size(); ++i) {
    if (engine::Button* button = Pairs[i].inactiveButton.get()) {
      // The handler keeps the index, not a reference to the pair, because a reference would dangle
      // if the vector reallocated; the bounds check covers a list that has become shorter.
      button->onClick.Add(engine::Delegate<>::Bound(this, [this, i] {
        if (i < Pairs.size()) OnButtonClicked(Pairs[i]);
      }));
    }
    engine::Debug::Log("Button Func Added");
  }
}

void SceneController::OnButtonClicked(const ScenePair& pair) {
  engine::Debug::Log("Button Clicked");
  // Must come first: run after the lines below, it would close the pair just opened.
  InActivateAll();
  SetShown(pair.activeButton, true);
  SetShown(pair.inactiveButton, false);
  if (engine::GameObject* panel = pair.Panel.get()) panel->SetActive(true);
}

void SceneController::InActivateAll() {
  for (const ScenePair& pair : Pairs) {
    SetShown(pair.activeButton, false);
    SetShown(pair.inactiveButton, true);
    if (engine::GameObject* panel = pair.Panel.get()) panel->SetActive(false);
  }
}

}  // namespace game
