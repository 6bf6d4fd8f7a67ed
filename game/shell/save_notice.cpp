/*
 * Asks for the save problem every frame but touches the label and the box only when the answer
 * changes between none and some.
 */
#include "game/shell/save_notice.h"

#include "engine/core/debug.h"
#include "game/shell/game_services.h"

namespace game {

std::string SaveNotice::Problem(engine::World& world) {
  platform::SaveStore* store = GameServices::SaveOf(world);
  // A missing store counts as a problem, so the notice shows then too.
  if (!store) return "there is no save file";
  return store->SaveProblem();
}

void SaveNotice::Update() {
  const bool show = !Problem(world()).empty();
  if (show == shown_) return;
  shown_ = show;
  if (engine::Text* text = label.get()) text->set_text(kText);
  if (engine::GameObject* b = box.get()) b->SetActive(show);
}

}  // namespace game
