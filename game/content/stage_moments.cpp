/*
 * Builds two overlays on the stage's canvas, the title and the level stamp, and wires each to the
 * component that runs it. Each overlay has a CanvasGroup that lets taps through to the controls
 * beneath. The components sit on other objects, the registry and the canvas, because the overlays
 * start switched off and a component on them would be inactive too.
 */
#include "game/content/stage_moments.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_utility.h"
#include "game/content/ui_kit.h"
#include "game/running/running_manager.h"
#include "game/stage/level_stamp.h"
#include "game/stage/title_moment.h"

namespace game::content {

using engine::GameObject;

void BuildTitleMoment(engine::World& w, engine::Transform& canvas, GameObject& registry, GameObject& startButton,
                      RunningManager* run) {
  GameObject* root = engine::ui::CreateUIObject(w, "GameTitle", &canvas);
  engine::ui::RectOf(root)->FillParent();
  auto* group = root->AddComponent<engine::CanvasGroup>();
  // The title reads the first tap itself; the controls under it stay tappable.
  group->blocksRaycasts = false;
  group->interactable = false;
  // A soft band keeps the name readable over the sky and the road's far end.
  GameObject* band = ui_kit::Box(w, &root->transform(), "Band", {0.5f, 0.5f}, {0, 580}, {1080, 300},
                                 {0.08f, 0.05f, 0.18f, 0.7f});
  // Offsets are from the band's centre, and the band reaches 150 up and down. The name covers -55
  // to 125 and the tagline -127 to -63, so the two lines stay apart and inside it.
  GameObject* name = ui_kit::Box(w, &band->transform(), "Name", {0.5f, 0.5f}, {0, 35}, {1000, 180}, {0, 0, 0, 0});
  ui_kit::Label(w, &name->transform(), "Text", "Halo Horns", 150, {1.0f, 0.86f, 0.35f, 1});
  GameObject* tagline = ui_kit::Box(w, &band->transform(), "Tagline", {0.5f, 0.5f}, {0, -95}, {900, 64}, {0, 0, 0, 0});
  ui_kit::Label(w, &tagline->transform(), "Text", "Angel or devil? Run through your gate", 44, {1, 1, 1, 0.9f});

  auto* moment = registry.AddComponent<TitleMoment>();
  moment->title = root;
  moment->group = group;
  moment->startButton = &startButton;
  moment->run = run;
  root->SetActive(false);
}

void BuildLevelStamp(engine::World& w, engine::Transform& canvas) {
  GameObject* box = ui_kit::Box(w, &canvas, "LevelStamp", {0.5f, 0.5f}, {0, -440}, {620, 160},
                                {0.08f, 0.05f, 0.18f, 0.8f});
  auto* group = box->AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;
  group->interactable = false;
  engine::Text* label = ui_kit::Label(w, &box->transform(), "Text", LevelStamp::TextFor(1), 112);
  // Goes on the canvas object, where BuildStageScreen looks it up to make the tutorial hand step
  // aside for the box; this must therefore run before that lookup, and once per canvas.
  auto* stamp = canvas.gameObject().AddComponent<LevelStamp>();
  stamp->stamp = box;
  stamp->label = label;
  stamp->group = group;
  box->SetActive(false);
}

}  // namespace game::content
